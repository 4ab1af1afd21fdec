/*
 * Enciphers text with a passphrase, reads it back, and makes hexadecimal MD5 digests. The
 * enciphered form is Base64 over an 8-byte header, an 8-byte salt and the CBC blocks. Both
 * directions derive key and IV from the passphrase and that salt, so changing the passphrase or
 * the derivation makes older texts unreadable. Decrypted bytes are finally converted to UTF-8
 * according to their byte-order mark.
 */
#include "core/encrypt_extension.h"

#include <fmt/format.h>

#include "core/app_settings.h"
#include "core/utilities/text.h"
#include "engine/storage/crypto.h"

namespace vorn {
namespace {

constexpr std::string_view kHeader = "Salted__";
constexpr size_t kSaltSize = 8;
constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  const auto unitAt = [&](size_t offset) -> char32_t {
    // Past the end this yields 0, which is no low surrogate, so a high surrogate at the end
    // becomes the replacement character.
    if (offset + 1 >= bytes.size()) return 0;
    const auto first = static_cast<unsigned char>(bytes[offset]);
    const auto second = static_cast<unsigned char>(bytes[offset + 1]);
    return bigEndian ? first << 8 | second : second << 8 | first;
  };
  std::string text;
  for (size_t offset = 0; offset + 1 < bytes.size(); offset += 2) {
    char32_t character = unitAt(offset);
    if ((character & 0xfc00) == 0xd800 && (unitAt(offset + 2) & 0xfc00) == 0xdc00) {
      offset += 2;
      // Joins a surrogate pair: d83d and de00 give 0x10000 + 0xf400 + 0x200 = 0x1f600.
      character = 0x10000 + ((character & 0x3ff) << 10) + (unitAt(offset) & 0x3ff);
    } else if ((character & 0xf800) == 0xd800) {
      character = Utf8::kReplacement;
    }
    Utf8::Append(text, character);
  }
  return text;
}

/// A leading byte-order mark selects the encoding and is dropped.
std::string decodeText(std::string bytes) {
  if (bytes.starts_with(kUtf8Mark)) return bytes.substr(kUtf8Mark.size());
  if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff"))
    return fromUtf16(bytes.substr(2), bytes[0] == '\xfe');
  return bytes;
}

}  // namespace

std::string EncryptExtension::Decrypt(std::string_view text) {
  const std::optional<std::string> data = Crypto::FromBase64(text);
  if (!data) throw CipherError("enciphered text is not Base64");
  if (data->empty()) return "";
  // Eight or more bytes without the header give an empty text, while fewer bytes go on to the
  // length check and throw.
  if (data->size() >= kHeader.size() && !data->starts_with(kHeader)) return "";
  if (data->size() < kHeader.size() + kSaltSize) throw CipherError("enciphered text is too short");

  const std::string_view salted = std::string_view(*data).substr(kHeader.size());
  const auto [key, iv] = DeriveKeyAndIv(AppSettings::Passphrase, salted.substr(0, kSaltSize));
  std::optional<std::string> plain = Crypto::DecryptCbc(key, iv, salted.substr(kSaltSize));
  if (!plain) throw CipherError("enciphered text has wrong padding");
  return decodeText(std::move(*plain));
}

std::string EncryptExtension::Encrypt(std::string_view plainText) {
  const std::string salt = Crypto::RandomBytes(kSaltSize);
  const auto [key, iv] = DeriveKeyAndIv(AppSettings::Passphrase, salt);
  return Crypto::ToBase64(Concat(kHeader, salt) + Crypto::EncryptCbc(key, iv, plainText));
}

// Chains three MD5 digests, each fed the previous one, into a 32-byte key and a 16-byte IV.
EncryptExtension::KeyAndIv EncryptExtension::DeriveKeyAndIv(std::string_view passphrase, std::string_view salt) {
  const std::string seed = Concat(passphrase, salt);
  const std::string first = Crypto::Md5(seed);
  const std::string second = Crypto::Md5(first + seed);
  return {.Key = first + second, .Iv = Crypto::Md5(second + seed)};
}

std::string EncryptExtension::Concat(std::string_view first, std::string_view second) {
  return std::string(first).append(second);
}

std::string GameUtilities::GetHashMD5(std::string_view usedString) {
  std::string digits;
  // The cast keeps bytes from 0x80 up from being formatted as negative numbers.
  for (const char byte : Crypto::Md5(usedString)) digits += fmt::format("{:02x}", static_cast<unsigned char>(byte));
  return digits;
}

}  // namespace vorn
