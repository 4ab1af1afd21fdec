#include "engine/scene/reflection.h"

#include <charconv>

#include "engine/render/pictures.h"

namespace vorn {
namespace {

constexpr int kLongestRange = 10000;

template <class Number>
bool parseNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::vector<float> parseNumbers(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string& word : SplitWords(text)) {
    if (!parseNumber(word, numbers.emplace_back())) return {};
  }
  return numbers;
}

/// Each range that the word holds is tried once for each word of the ranges before it, even where a later one is empty
/// and gives no word: what a word may stand for is bounded by those tries as well as by the words.
constexpr int kMostTries = 4 * (kLongestRange + 1);

/// Adds the words that the word stands for, or fails once they would be more than a range may give (ranges multiply),
/// or would take more tries to find.
bool expand(std::string_view word, std::vector<std::string>& words, int& tries) {
  if (++tries > kMostTries) return false;
  const size_t open = word.find('{');
  const size_t dots = word.find("..", open);
  const size_t close = word.find('}', dots);
  int first = 0;
  int last = 0;
  if (close == std::string_view::npos || !parseNumber(word.substr(open + 1, dots - open - 1), first) ||
      !parseNumber(word.substr(dots + 2, close - dots - 2), last)) {
    words.emplace_back(word);
    return words.size() <= kLongestRange + 1;
  }
  for (int64_t i = first; i <= last; ++i) {
    if (!expand(std::string(word.substr(0, open)) + std::to_string(i) + std::string(word.substr(close + 1)), words,
                tries)) {
      return false;
    }
  }
  return true;
}

void appendExpanded(std::string_view word, std::vector<std::string>& words) {
  std::vector<std::string> expanded;
  int tries = 0;
  if (!expand(word, expanded, tries)) expanded = {std::string(word)};
  words.insert(words.end(), std::make_move_iterator(expanded.begin()), std::make_move_iterator(expanded.end()));
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::vector<std::string> words;
  for (size_t start = text.find_first_not_of(kSpace); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(kSpace, start);
    appendExpanded(text.substr(start, end - start), words);
    start = text.find_first_not_of(kSpace, end);
  }
  return words;
}

bool ParseField(std::string_view text, bool& value) {
  value = text == "true";
  return value || text == "false";
}

bool ParseField(std::string_view text, int& value) { return parseNumber(text, value); }
bool ParseField(std::string_view text, int64_t& value) { return parseNumber(text, value); }
bool ParseField(std::string_view text, float& value) { return parseNumber(text, value); }
bool ParseField(std::string_view text, double& value) { return parseNumber(text, value); }

bool ParseField(std::string_view text, std::string& value) {
  value = text;
  for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at)) value.replace(at, 2, "\n");
  return true;
}

bool ParseField(std::string_view text, Vec2& value) {
  const std::vector<float> numbers = parseNumbers(text);
  if (numbers.empty() || numbers.size() > 2) return false;
  value = {numbers.front(), numbers.back()};
  return true;
}

// One number for all sides, two for the sides and the ends, or left, bottom, right and top.
bool ParseField(std::string_view text, Insets& value) {
  const std::vector<float> n = parseNumbers(text);
  if (n.size() != 1 && n.size() != 2 && n.size() != 4) return false;
  value = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
  return true;
}

bool ParseField(std::string_view text, Color& value) {
  const std::optional<Color> color = Color::Parse(text);
  value = color.value_or(value);
  return color.has_value();
}

bool ParseField(std::string_view text, Sprite& value) {
  value = text == "none" ? Sprite() : Pictures::Find(text);
  return value || text == "none";
}

bool ParseEnumField(std::string_view text, std::string_view names, int& value) {
  const std::vector<std::string> words = SplitWords(names);
  value = static_cast<int>(std::find(words.begin(), words.end(), text) - words.begin());
  return value < static_cast<int>(words.size()) || (words.empty() && parseNumber(text, value));
}

void FieldList::add(std::string_view& names, bool required, const void* member, const FieldType* type) {
  const size_t comma = std::min(names.find(','), names.size());
  const size_t start = names.find_first_not_of(' ');
  fields.push_back({std::string(names.substr(start, comma - start)),
                    static_cast<const char*>(member) - static_cast<const char*>(origin), type, required});
  names.remove_prefix(std::min(comma + 1, names.size()));
}

}  // namespace vorn
