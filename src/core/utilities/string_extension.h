#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// Gzip compression of a text's bytes.
struct StringExtension {
  static std::string Zip(std::string_view text);
  /// Throws std::runtime_error for data that is damaged or cut short.
  static std::string UnZip(std::string_view zipped);
};

namespace GameExtension {

/// The character positions at which a regular expression matches.
std::vector<int> IndexOfAll(const std::string& text, const std::string& pattern);
/// The first of those, or -1.
int SmartIndexOf(const std::string& text, const std::string& pattern);

}  // namespace GameExtension

struct Utilities {
  /// The lower-case code of the device's language; "en" when it is unknown.
  static std::string Get2LetterISOCodeFromSystemLanguage();
};

}  // namespace vorn
