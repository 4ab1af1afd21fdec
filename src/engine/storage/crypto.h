#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Standard primitives over raw bytes held in strings. Keys are 32 bytes long.
namespace vorn::Crypto {

inline constexpr size_t kKeySize = 32;

/// From the system's cryptographic source.
std::string RandomBytes(size_t count);
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// Ignores white space; none for any other text that is not padded Base64.
std::optional<std::string> FromBase64(std::string_view text);

// AES-256-CBC with PKCS#7 padding and a 16-byte IV.
std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain);
std::optional<std::string> DecryptCbc(std::string_view key, std::string_view iv, std::string_view cipher);

/// AES-256-GCM under a fresh nonce, as Base64.
std::string Seal(std::string_view key, std::string_view plain);
/// None when the text was changed or sealed under another key.
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);

}  // namespace vorn::Crypto
