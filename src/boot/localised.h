#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// Fills "{0}", "{1}", ... with the arguments; "{{" and "}}" stand for braces. A placeholder without an argument stays.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments);

/// The key's text in the current language, or the key itself when it is unknown.
std::string Localised(std::string_view key);

/// The same with its placeholders filled: `Localised("require_level", 12)`.
template <class First, class... Rest>
std::string Localised(std::string_view key, const First& first, const Rest&... rest) {
  return FillPlaceholders(Localised(key), {fmt::to_string(first), fmt::to_string(rest)...});
}

}  // namespace vorn
