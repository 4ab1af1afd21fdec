#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorn {

/// Enciphered text that is damaged, or was made with another passphrase.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The cipher of enciphered answers and of the game configuration: the format of
/// `openssl enc -aes-256-cbc -md md5 -a -A`, under the passphrase of the settings file.
struct EncryptExtension {
  struct KeyAndIv {
    std::string Key;
    std::string Iv;
  };

  /// "" for empty data and for data without the salt header. Throws CipherError when it is damaged.
  static std::string Decrypt(std::string_view text);
  static std::string Encrypt(std::string_view plainText);
  static KeyAndIv DeriveKeyAndIv(std::string_view passphrase, std::string_view salt);
  static std::string Concat(std::string_view first, std::string_view second);
};

namespace GameUtilities {
/// 32 lower-case hexadecimal digits.
std::string GetHashMD5(std::string_view usedString);
}  // namespace GameUtilities

}  // namespace vorn
