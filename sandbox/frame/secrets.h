#pragma once

#include <string>
#include <string_view>

namespace vorn::sandbox {

/// 128 bits from the system's random source, as hexadecimal text. --seed has no say in it.
std::string NewSecret();
/// The form in which a secret is stored: its SHA-256 digest as hexadecimal text.
std::string Fingerprint(std::string_view secret);

}  // namespace vorn::sandbox
