#include "sandbox/frame/secrets.h"

#include <fmt/format.h>

#include "engine/storage/crypto.h"

namespace vorn::sandbox {
namespace {

constexpr size_t kSecretBytes = 16;

std::string hexadecimal(const std::string& bytes) {
  std::string digits;
  for (const unsigned char byte : bytes) digits += fmt::format("{:02x}", byte);
  return digits;
}

}  // namespace

std::string NewSecret() { return hexadecimal(Crypto::RandomBytes(kSecretBytes)); }

std::string Fingerprint(std::string_view secret) { return hexadecimal(Crypto::Sha256(secret)); }

}  // namespace vorn::sandbox
