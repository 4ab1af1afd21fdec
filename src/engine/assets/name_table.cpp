/*
 * Reads tables of named rows from a folder's XML files and finds the row for a name. Loading files
 * each name under the exact names or the star patterns, both of which hold indexes into one list
 * of rows. Find returns a copy of the row along with the text that the star stood for, and the
 * row's getters put that text into attributes or choose a word by it. Getters throw on bad values;
 * Validate turns such an error into a log entry and drops the row's names.
 */
#include "engine/assets/name_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr std::string_view kSpaces = " \t\r\n";

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  for (size_t start = text.find_first_not_of(kSpaces); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(kSpaces, start);
    // At the last word end may be npos; substr then stops at the end of the text, and the next
    // search ends the loop.
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(kSpaces, end);
  }
  return words;
}

/// The first number in the match, or else the sum of its bytes.
size_t ChoiceFor(std::string_view match) {
  size_t choice = 0;
  if (const size_t digit = match.find_first_of("0123456789"); digit != std::string_view::npos) {
    // Parsing stops at the first character that is no digit, so "12b" gives 12. A number too large
    // for size_t leaves the choice at 0.
    std::from_chars(match.data() + digit, match.data() + match.size(), choice);
    return choice;
  }
  for (const unsigned char byte : match) choice += byte;
  return choice;
}

// The pattern must contain a star, which stands for at least one character. "pet_*_icon" has 10
// characters and "pet_12_icon" 11, so the match starts at 4 and is 11 - 10 + 1 = 2 long: "12". The
// length test also keeps the start and the end from overlapping in a short name.
std::optional<std::string_view> MatchOf(std::string_view pattern, std::string_view name) {
  const size_t star = pattern.find('*');
  if (name.size() < pattern.size()) return std::nullopt;
  if (!name.starts_with(pattern.substr(0, star)) || !name.ends_with(pattern.substr(star + 1))) return std::nullopt;
  return name.substr(star, name.size() - pattern.size() + 1);
}

/// Turns offsets, asked for in rising order, into "file:line".
class PlaceFinder {
 public:
  PlaceFinder(std::string_view path, std::string_view source) : path(path), source(source) {}

  std::string At(ptrdiff_t offset) {
    while ((position = source.find('\n', position)) < static_cast<size_t>(offset)) {
      ++position;
      ++line;
    }
    return fmt::format("{}:{}", path, line);
  }

 private:
  std::string_view path;
  std::string_view source;
  size_t position = 0;
  int line = 1;
};

}  // namespace

std::string TableRow::Text(std::string_view attribute) const {
  const auto found = attributes.find(attribute);
  if (found == attributes.end()) return {};
  std::string text = found->second;
  // The search goes on behind the inserted text, so a star within the match itself is not replaced
  // again and cannot keep the loop going.
  for (size_t star = text.find('*'); star != std::string::npos; star = text.find('*', star + match.size())) {
    text.replace(star, 1, match);
  }
  return text;
}

std::string TableRow::Required(std::string_view attribute) const {
  std::string text = Text(attribute);
  // Blank text counts as missing, so Words returns at least one word, which Pick and Number rely
  // on.
  if (text.find_first_not_of(kSpaces) == std::string::npos) {
    throw std::runtime_error(fmt::format("<{}> needs '{}'", kind, attribute));
  }
  return text;
}

std::vector<std::string> TableRow::Words(std::string_view attribute) const { return SplitWords(Required(attribute)); }

std::string TableRow::Pick(std::string_view attribute) const {
  const std::vector<std::string> words = Words(attribute);
  // Choices count from 1 and wrap around: with three words, 1 and 4 pick the first, 3 the last,
  // and 0 the last too. The size is added before 1 is taken away because the unsigned value would
  // otherwise wrap below 0.
  return words[(ChoiceFor(match) % words.size() + words.size() - 1) % words.size()];
}

std::vector<float> TableRow::Numbers(std::string_view attribute) const {
  std::vector<float> numbers;
  for (const std::string& word : Words(attribute)) {
    const auto [rest, error] = std::from_chars(word.data(), word.data() + word.size(), numbers.emplace_back());
    // The whole word must be used up, so "3px" is refused. The finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || rest != word.data() + word.size() || !std::isfinite(numbers.back()) ||
        numbers.back() < 0) {
      throw std::runtime_error(fmt::format("'{}' in '{}' is not a number of 0 or more", word, attribute));
    }
  }
  return numbers;
}

float TableRow::Number(std::string_view attribute, float fallback) const {
  return Has(attribute) ? Numbers(attribute).front() : fallback;
}

std::string TableRow::FileBytes(std::string_view attribute) const {
  const std::string path = Required(attribute);
  if (path.starts_with('/') || path.find("..") != std::string::npos) {
    throw std::runtime_error(fmt::format("'{}' leaves the table's folder", path));
  }
  // The place ends in "file:line", but parent_path cuts off that whole last step:
  // "tables/ui.xml:12" gives "tables".
  return ReadFile(std::filesystem::path(place).parent_path() / path);
}

void TableRow::AllowOnly(std::string_view known) const {
  // The spaces around the list and the attribute make only whole words match, so "size" is not
  // found in "fontsize".
  const std::string list = fmt::format(" name {} ", known);
  for (const auto& [attribute, value] : attributes) {
    if (list.find(" " + attribute + " ") == std::string::npos) {
      throw std::runtime_error(fmt::format("<{}> has no attribute '{}'", kind, attribute));
    }
  }
}

void NameTable::Load(const std::string& folder) {
  *this = {};
  // Directory order is unspecified. Sorting the paths makes the same definition win on every run
  // when two files define one name.
  std::set<std::string> paths;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    if (entry.path().extension() == ".xml") paths.insert(entry.path().string());
  }
  for (const std::string& path : paths) loadFile(path);
}

void NameTable::loadFile(const std::string& path) {
  const std::string source = ReadFile(path);
  PlaceFinder places(path, source);
  pugi::xml_document document;
  if (const pugi::xml_parse_result parsed = document.load_buffer(source.data(), source.size()); !parsed) {
    Log::Error("{}: {}", places.At(parsed.offset), parsed.description());
    return;
  }
  for (const pugi::xml_node element : document.document_element()) {
    // The last value is the match, which is "1" for a row found by its exact name: a star in its
    // attributes becomes 1, and Pick takes the first word.
    TableRow row{element.name(), places.At(element.offset_debug()), {}, {}, "1"};
    for (const pugi::xml_attribute attribute : element.attributes())
      row.attributes[attribute.name()] = attribute.value();
    for (const pugi::xml_node child : element) {
      std::ostringstream markup;
      child.print(markup, "", pugi::format_raw);
      row.body += markup.str();
    }
    add(std::move(row));
  }
}

void NameTable::add(TableRow row) {
  const std::vector<std::string> names = SplitWords(row.attributes["name"]);
  if (names.empty()) Log::Error("{}: the row has no name", row.place);
  rows.push_back(std::move(row));
  for (const std::string& name : names) {
    auto& index = name.find('*') == std::string::npos ? exact : patterns;
    // The first definition of a name is kept; the later row stays in the list but is not found by
    // that name.
    if (const auto [entry, isNew] = index.try_emplace(name, rows.size() - 1); !isNew) {
      Log::Error("{}: '{}' is already defined at {}", rows.back().place, name, rows[entry->second].place);
    }
  }
}

std::optional<TableRow> NameTable::Find(std::string_view name) const {
  if (const auto found = exact.find(name); found != exact.end()) return rows[found->second];
  std::optional<TableRow> best;
  for (const auto& [pattern, index] : patterns) {
    const std::optional<std::string_view> match = MatchOf(pattern, name);
    // The shortest match wins, as its pattern spells out most of the name. For "pet_7_icon",
    // "pet_*" matches "7_icon" and "pet_*_icon" only "7", so the second is taken. On a tie the
    // earlier one stays.
    if (!match || (best && best->match.size() <= match->size())) continue;
    best = rows[index];
    best->match = *match;
  }
  return best;
}

std::vector<std::string> NameTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, index] : exact) names.push_back(name);
  return names;
}

void NameTable::Validate(const std::function<void(const TableRow&)>& check) {
  for (size_t index = 0; index < rows.size(); ++index) {
    try {
      check(rows[index]);
    } catch (const std::runtime_error& error) {
      Log::Error("{}: {}", rows[index].place, error.what());
      const auto isThisRow = [index](const auto& entry) { return entry.second == index; };
      // Only the names go. The row itself stays in the list, since removing it would shift the
      // indexes of those behind it. A dropped exact name may now be found through a pattern.
      std::erase_if(exact, isThisRow);
      std::erase_if(patterns, isThisRow);
    }
  }
}

}  // namespace vorn
