#include <fmt/core.h>

#include <boost/json/basic_parser_impl.hpp>
#include <functional>
#include <iterator>
#include <utility>

#include "core/json.h"
#include "core/keyed_entries.h"
#include "core/number_text.h"
#include "core/utilities/text.h"

namespace vorn {

/// One open map or list of a parse: the items gathered so far, in the storage that the finished container takes over.
struct JsonLevel {
  bool isMap = false;
  std::vector<JsonEntry> entries;
  std::vector<JsonValue> items;
  /// A map's key that waits for its value: a view of the text, or kept here when it was read aside. The levels move
  /// as the parse goes deeper, so the view never points at the kept one.
  std::string_view key;
  std::string keptKey;
  bool isKeyKept = false;
  /// The size of the last container that ended at this depth, which is the likely size of the next.
  size_t expected = 0;
};

/// What a parse keeps between its events. Each thread keeps one, so that a parse starts with the room the last one
/// grew.
struct JsonParseStacks {
  std::vector<JsonLevel> levels;
  size_t depth = 0;
  JsonValue result;
  std::string pieces;
  std::string whole;
  /// The text being read.
  std::string_view text;

  bool IsInText(std::string_view piece) const {
    return std::less_equal()(text.data(), piece.data()) &&
           std::less_equal()(piece.data() + piece.size(), text.data() + text.size());
  }

  void Clear() {
    for (size_t level = 0; level < depth; ++level) {
      levels[level].entries.clear();
      levels[level].items.clear();
    }
    depth = 0;
    text = {};
    result = JsonValue();
    pieces.clear();
  }
};

/// Builds values from the parser's events. Each open container gathers its items in a vector of its depth, which the
/// finished map or list takes over whole, so that no item is moved once it is made.
class JsonBuilder {
 public:
  using Error = boost::json::error_code;
  using Piece = boost::json::string_view;

  static constexpr size_t max_object_size = SIZE_MAX;
  static constexpr size_t max_array_size = SIZE_MAX;
  static constexpr size_t max_key_size = SIZE_MAX;
  static constexpr size_t max_string_size = SIZE_MAX;

  explicit JsonBuilder(JsonParseStacks& stacks) : stacks_(stacks) { stacks_.Clear(); }

  JsonValue TakeResult() { return std::move(stacks_.result); }

  bool on_document_begin(Error&) { return true; }
  bool on_document_end(Error&) { return true; }
  bool on_object_begin(Error&) { return open(true); }
  bool on_array_begin(Error&) { return open(false); }
  bool on_comment_part(Piece, Error&) { return true; }
  bool on_comment(Piece, Error&) { return true; }

  bool on_object_end(size_t, Error&) {
    JsonLevel& level = close();
    JsonMap map;
    map.entries_ = std::make_shared<KeyedEntries<JsonEntry>>();
    level.expected = level.entries.size();
    fit(level.entries);
    map.entries_->Adopt(std::exchange(level.entries, {}));
    return push(std::move(map));
  }

  bool on_array_end(size_t, Error&) {
    JsonLevel& level = close();
    JsonList list;
    level.expected = level.items.size();
    fit(level.items);
    list.Items() = std::exchange(level.items, {});
    return push(std::move(list));
  }

  bool on_key_part(Piece piece, size_t, Error&) { return collect(piece); }
  bool on_string_part(Piece piece, size_t, Error&) { return collect(piece); }
  bool on_number_part(Piece piece, Error&) { return collect(piece); }

  bool on_key(Piece piece, size_t, Error&) {
    // A key read straight from the text stays there until its value comes; any other is kept aside.
    JsonLevel& level = stacks_.levels[stacks_.depth - 1];
    level.isKeyKept = !stacks_.pieces.empty() || !stacks_.IsInText(piece);
    if (level.isKeyKept) {
      level.keptKey = std::exchange(stacks_.pieces, {}).append(piece);
    } else {
      level.key = piece;
    }
    return true;
  }

  bool on_string(Piece piece, size_t, Error&) {
    if (stacks_.pieces.empty()) return push(std::string_view(piece));
    return push(std::exchange(stacks_.pieces, {}).append(piece));
  }

  bool on_int64(int64_t number, Piece piece, Error&) {
    complete(piece);
    return push(number);
  }

  bool on_uint64(uint64_t, Piece piece, Error&) { return push(ReadNumber(complete(piece))); }
  // Read again from the digits, because the parser's own double can be off in the last place.
  bool on_double(double, Piece piece, Error&) { return push(ReadNumber(complete(piece))); }
  bool on_bool(bool flag, Error&) { return push(flag); }
  bool on_null(Error&) { return push(nullptr); }

  /// Without a decimal point a number is an integer, and 0 when it has an exponent or does not fit.
  static JsonValue ReadNumber(std::string_view digits) {
    if (digits.find('.') == digits.npos) return ParseNumber<int64_t>(digits);
    return ParseNumber<double>(digits);
  }

 private:
  bool open(bool isMap) {
    if (stacks_.levels.size() == stacks_.depth) stacks_.levels.emplace_back();
    JsonLevel& level = stacks_.levels[stacks_.depth++];
    level.isMap = isMap;
    if (isMap) {
      level.entries.reserve(level.expected);
    } else {
      level.items.reserve(level.expected);
    }
    return true;
  }

  JsonLevel& close() { return stacks_.levels[--stacks_.depth]; }

  /// A container much smaller than the one before it at its depth gives back the room it was given.
  template <typename Item>
  static void fit(std::vector<Item>& items) {
    if (items.capacity() - items.size() > items.size() / 2 + 2) items.shrink_to_fit();
  }

  /// Adds a finished value to the container that is open, or makes it the result.
  template <typename Value>
  bool push(Value&& value) {
    if (stacks_.depth == 0) {
      stacks_.result = JsonValue(std::forward<Value>(value));
      return true;
    }
    JsonLevel& level = stacks_.levels[stacks_.depth - 1];
    if (level.isMap) {
      level.entries.emplace_back(level.isKeyKept ? level.keptKey : std::string(level.key), std::forward<Value>(value));
    } else {
      level.items.emplace_back(std::forward<Value>(value));
    }
    return true;
  }

  bool collect(std::string_view piece) {
    stacks_.pieces += piece;
    return true;
  }

  /// The pieces collected so far and the last one; valid until the next call.
  std::string_view complete(std::string_view last) {
    if (stacks_.pieces.empty()) return last;
    stacks_.whole = std::exchange(stacks_.pieces, {}).append(last);
    return stacks_.whole;
  }

  JsonParseStacks& stacks_;
};

namespace {

constexpr size_t kMaxDepth = 200;
constexpr size_t kEscapeLength = 6;

JsonValue readStrictly(std::string_view text, boost::json::error_code& error) {
  boost::json::parse_options options;
  options.max_depth = kMaxDepth;
  options.allow_trailing_commas = true;
  options.allow_invalid_utf8 = true;
  thread_local JsonParseStacks stacks;
  boost::json::basic_parser<JsonBuilder> parser(options, stacks);
  stacks.text = text;
  parser.write_some(false, text.data(), text.size(), error);
  JsonValue result = error ? JsonValue() : parser.handler().TakeResult();
  stacks.Clear();
  return result;
}

/// The 16-bit unit of the \u escape that the text starts with, or 0.
unsigned escapedUnit(std::string_view text) {
  if (text.size() < kEscapeLength || !text.starts_with("\\u")) return 0;
  unsigned unit = 0;
  const char* end = text.data() + kEscapeLength;
  return std::from_chars(text.data() + 2, end, unit, 16).ptr == end ? unit : 0;
}

bool isHighSurrogate(unsigned unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool isLowSurrogate(unsigned unit) { return unit >= 0xdc00 && unit < 0xe000; }

/// Copies the escape that the text starts with and returns its length. Half of a surrogate pair becomes U+FFFD.
size_t repairEscape(std::string_view text, std::string& out) {
  const unsigned unit = escapedUnit(text);
  const bool isPair = isHighSurrogate(unit) && isLowSurrogate(escapedUnit(text.substr(kEscapeLength)));
  if (!isPair && (isHighSurrogate(unit) || isLowSurrogate(unit))) {
    out += "\\ufffd";
    return kEscapeLength;
  }
  const std::string_view escape = text.substr(0, isPair ? 2 * kEscapeLength : 2);
  out += escape;
  return escape.size();
}

/// Mends what hand-edited files and clipped player names do to strings: raw control characters, lone surrogates and a
/// missing last quote.
std::string repairStrings(std::string_view text) {
  std::string out;
  bool inString = false;
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    size_t used = 1;
    if (inString && byte == '\\') {
      used = repairEscape(text, out);
    } else if (inString && byte < ' ') {
      out += fmt::format("\\u{:04x}", byte);
    } else {
      out += text.front();
      if (byte == '"') inString = !inString;
    }
    text.remove_prefix(used);
  }
  if (inString) out += '"';
  return out;
}

/// A value that is no map, list or string ends at the first white space or punctuation.
JsonValue readWord(std::string_view text) {
  const std::string_view word = text.substr(0, text.find_first_of(" \t\r\n{}[],:\""));
  if (word == "true" || word == "false") return word == "true";
  const bool isNumber = word.find_first_of("-0123456789") == 0;
  return isNumber ? JsonBuilder::ReadNumber(word) : JsonValue();
}

}  // namespace

JsonValue JsonValue::Parse(std::string_view text) {
  if (text.empty()) throw JsonError("empty JSON text");
  text = Utf8::Trim(text);
  if (!text.starts_with('{') && !text.starts_with('[') && !text.starts_with('"')) return readWord(text);

  boost::json::error_code error;
  JsonValue value = readStrictly(text, error);
  if (error) value = readStrictly(repairStrings(text), error);
  if (error) throw JsonError("broken JSON text: " + error.message());
  return value;
}

}  // namespace vorn
