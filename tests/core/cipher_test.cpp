/*
 * Checks that the cipher exchanges data with the openssl command in both directions, and how it
 * treats byte order marks, missing salt and damaged input. The fixture sets the shared passphrase
 * before each test, and a fixed digest is compared at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/app_settings.h"
#include "core/encrypt_extension.h"
#include "engine/storage/crypto.h"

namespace vorn {
namespace {

constexpr const char* kPlain = R"({"code":1,"name":"Rồng lửa"})";
constexpr const char* kFromOpenSsl =
    "U2FsdGVkX1+I+GJoQRtIxwmUlKSxXcFzc+hx3y0Wiw9VruzSSrR8Na5GUwaf9xrvkp7wC9bZ4Sg3hJ09vYXsQA==";

class Cipher : public testing::Test {
  void SetUp() override { AppSettings::Passphrase = "0123456789abcdef"; }
};

TEST_F(Cipher, OpensWhatOpenSslWrote) {
  // The line break that the command puts after its output must not spoil the decoding.
  EXPECT_EQ(EncryptExtension::Decrypt(std::string(kFromOpenSsl) + "\n"), kPlain);
}

TEST_F(Cipher, OpenSslOpensWhatItWrites) {
  // The passphrase here has to equal the one in SetUp, and -A lets openssl read the base64 as one
  // long line.
  const std::string command = "echo " + EncryptExtension::Encrypt(kPlain) +
                              " | openssl enc -d -aes-256-cbc -md md5 -a -A -pass pass:0123456789abcdef 2>/dev/null";
  FILE* output = popen(command.c_str(), "r");
  // Reading at most 99 bytes into a zeroed array of 100 keeps the text terminated.
  char opened[100] = {};
  std::fread(opened, 1, sizeof opened - 1, output);
  pclose(output);
  EXPECT_STREQ(opened, kPlain);
}

TEST_F(Cipher, AByteOrderMarkSelectsTheEncoding) {
  using namespace std::string_view_literals;
  // The literals need the sv suffix because the UTF-16 ones contain zero bytes, at which a plain C
  // string would end.
  for (const auto bytes : {"\xef\xbb\xbf{😀"sv, "\xff\xfe{\0\x3d\xd8\0\xde"sv, "\xfe\xff\0{\xd8\x3d\xde\0"sv}) {
    EXPECT_EQ(EncryptExtension::Decrypt(EncryptExtension::Encrypt(bytes)), "{😀");
  }
}

TEST_F(Cipher, UnsaltedDataIsEmptyAndDamagedDataIsAnError) {
  EXPECT_EQ(EncryptExtension::Decrypt(""), "");
  EXPECT_EQ(EncryptExtension::Decrypt(Crypto::ToBase64(kPlain)), "");
  // In turn: no base64 at all, padding in the middle, too few bytes for a header, a salt cut to 4
  // of its 8 bytes, and 12 bytes where a cipher block takes 16.
  for (const std::string& text : {std::string(kPlain), std::string("AA=AAAAAAAAA"), Crypto::ToBase64("short"),
                                  Crypto::ToBase64("Salted__1234"), Crypto::ToBase64("Salted__12345678half a block")}) {
    EXPECT_THROW(EncryptExtension::Decrypt(text), CipherError) << text;
  }
  // The next test's SetUp puts the usual passphrase back.
  AppSettings::Passphrase = "fedcba9876543210";
  EXPECT_THROW(EncryptExtension::Decrypt(kFromOpenSsl), CipherError);
}

TEST(Digest, IsLowerCaseHexadecimal) { EXPECT_EQ(GameUtilities::GetHashMD5("a"), "0cc175b9c0f1b6a831c399e269772661"); }

}  // namespace
}  // namespace vorn
