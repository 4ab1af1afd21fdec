#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

/// The persistent key-value store: one integer or text for each key. Every write is committed before it returns.
/// Until Open is called, or when the file cannot be used, values last only as long as the process.
struct SettingsStore {
  /// Opens the store in the folder. A broken file is reported, set aside and replaced by an empty one.
  static void Open(const std::string& folder);
  /// Forgets the file and everything read from it.
  static void Close();

  static bool HasKey(std::string_view key);
  // A value of the other type reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Stores a text enciphered under a key of this installation, kept in a file that only the user can read.
  static void SetSecret(std::string_view key, std::string_view value);
  /// None when it is missing or cannot be deciphered.
  static std::optional<std::string> GetSecret(std::string_view key);
};

/// Texts in the settings store that a player can neither read nor edit without the application's key.
struct ObscuredStore {
  static void SetCryptoKey(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
};

}  // namespace vorn
