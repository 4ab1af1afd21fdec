/*
 * Wraps OpenSSL's digests, random source, Base64 and AES-256 in functions that take and return
 * strings. A wrong key length or a failing library call throws, while text that cannot be decoded
 * or deciphered gives none. `CipherPass` carries both cipher modes. `Seal` and `Unseal` build on
 * it and on the Base64 functions, and must agree on the byte layout between them.
 */
#include "engine/storage/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace vorn::Crypto {
namespace {

// Both sizes are part of the sealed layout, so changing either makes texts sealed earlier
// unreadable. The nonce size must also equal the cipher's IV length, which `CipherPass` checks.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

const unsigned char* in(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void require(bool succeeded, const char* what) {
  if (!succeeded) throw std::runtime_error(std::string("cryptography failed: ") + what);
}

std::string digest(const EVP_MD* kind, std::string_view bytes) {
  // The result is raw bytes, not hex: 16 for MD5 and 32 for SHA-256, which is just the length of a
  // key.
  std::string result(EVP_MD_get_size(kind), '\0');
  require(EVP_Digest(bytes.data(), bytes.size(), out(result), nullptr, kind, nullptr) == 1, "digest");
  return result;
}

/// One pass of a cipher in one direction.
class CipherPass {
 public:
  // The values are those that `EVP_CipherInit_ex` expects for its direction.
  enum Direction { Decipher = 0, Encipher = 1 };

  CipherPass(const EVP_CIPHER* kind, Direction direction, std::string_view key, std::string_view iv) {
    // OpenSSL gets bare pointers without lengths and would read past the end of a shorter key or
    // IV.
    require(key.size() == kKeySize && iv.size() == static_cast<size_t>(EVP_CIPHER_get_iv_length(kind)), "key size");
    require(context_ && EVP_CipherInit_ex(context_.get(), kind, nullptr, in(key), in(iv), direction) == 1, "cipher");
  }

  // Serves for one message. The extra block leaves room for padding: 16 bytes of plain text become
  // 32 under CBC. When deciphering, the final step fails on bad padding or, for GCM, on a tag that
  // does not match.
  std::optional<std::string> Run(std::string_view input) {
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int length = 0;
    int lastLength = 0;
    if (EVP_CipherUpdate(context_.get(), out(output), &length, in(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context_.get(), out(output) + length, &lastLength) != 1) {
      return std::nullopt;
    }
    output.resize(length + lastLength);
    return output;
  }

  // When enciphering, the tag exists only after `Run`. When deciphering, it must be set before
  // `Run`, whose final step compares it.
  void ExchangeTag(int command, std::string& tag) {
    require(EVP_CIPHER_CTX_ctrl(context_.get(), command, static_cast<int>(tag.size()), tag.data()) == 1, "tag");
  }

 private:
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

}  // namespace

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  require(RAND_bytes(out(bytes), static_cast<int>(count)) == 1, "random source");
  return bytes;
}

std::string Md5(std::string_view bytes) { return digest(EVP_md5(), bytes); }
std::string Sha256(std::string_view bytes) { return digest(EVP_sha256(), bytes); }

std::string ToBase64(std::string_view bytes) {
  // Four characters for every three bytes begun, plus the NUL that OpenSSL appends. For 32 bytes
  // that is 11 * 4 + 1 = 45, cut to 44 by the resize.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(out(text), in(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char digit) { return digit == ' ' || digit == '\t' || digit == '\r' || digit == '\n'; });
  // OpenSSL decodes "=" as a zero wherever it stands, and drops a trailing "-".
  const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  // A "=" may stand only in the counted padding: "A===" counts two, but its first one stands at
  // index 1, before 4 - 2, so it is refused.
  if (digits.size() % 4 != 0 || digits.find_first_of("=-") < digits.size() - padding) return std::nullopt;

  std::string bytes(digits.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(out(bytes), in(digits), static_cast<int>(digits.size())) < 0) return std::nullopt;
  // OpenSSL counts padding as zero bytes. "TQ==" decodes to three bytes, of which one is kept.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string EncryptCbc(std::string_view key, std::string_view iv, std::string_view plain) {
  return CipherPass(EVP_aes_256_cbc(), CipherPass::Encipher, key, iv).Run(plain).value();
}

std::optional<std::string> DecryptCbc(std::string_view key, std::string_view iv, std::string_view cipher) {
  return CipherPass(EVP_aes_256_cbc(), CipherPass::Decipher, key, iv).Run(cipher);
}

std::string Seal(std::string_view key, std::string_view plain) {
  const std::string nonce = RandomBytes(kNonceSize);
  CipherPass pass(EVP_aes_256_gcm(), CipherPass::Encipher, key, nonce);
  const std::string cipher = pass.Run(plain).value();
  std::string tag(kTagSize, '\0');
  pass.ExchangeTag(EVP_CTRL_GCM_GET_TAG, tag);
  return ToBase64(nonce + tag + cipher);
}

std::optional<std::string> Unseal(std::string_view key, std::string_view sealed) {
  const std::optional<std::string> bytes = FromBase64(sealed);
  // Nonce and tag take 28 bytes, so anything shorter cannot have come from `Seal`. Exactly 28
  // stands for an empty text.
  if (!bytes || bytes->size() < kNonceSize + kTagSize) return std::nullopt;
  CipherPass pass(EVP_aes_256_gcm(), CipherPass::Decipher, key, bytes->substr(0, kNonceSize));
  std::string tag = bytes->substr(kNonceSize, kTagSize);
  pass.ExchangeTag(EVP_CTRL_GCM_SET_TAG, tag);
  return pass.Run(bytes->substr(kNonceSize + kTagSize));
}

}  // namespace vorn::Crypto
