#include "boot/localised.h"

#include <charconv>

#include "boot/language_helper.h"

namespace vorn {
namespace {

/// The argument that the placeholder at the start of the text names, if there is one. Takes the placeholder off.
const std::string* takePlaceholder(std::string_view& text, const std::vector<std::string>& arguments) {
  const size_t close = text.find('}');
  if (!text.starts_with('{') || close == std::string_view::npos) return nullptr;
  size_t index = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + close, index);
  if (error != std::errc() || end != text.data() + close || index >= arguments.size()) return nullptr;
  text.remove_prefix(close + 1);
  return &arguments[index];
}

}  // namespace

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments) {
  std::string filled;
  while (!text.empty()) {
    if (const std::string* argument = takePlaceholder(text, arguments)) {
      filled += *argument;
      continue;
    }
    filled += text.front();
    text.remove_prefix(text.starts_with("{{") || text.starts_with("}}") ? 2 : 1);
  }
  return filled;
}

std::string Localised(std::string_view key) { return LanguageHelper::GetTextByKey(key); }

}  // namespace vorn
