#include <fmt/core.h>

#include <boost/json/basic_parser_impl.hpp>
#include <charconv>
#include <deque>
#include <functional>
#include <iterator>
#include <utility>

#include "core/json.h"
#include "core/keyed_entries.h"
#include "core/number_text.h"
#include "core/utilities/text.h"

namespace vorn {

/// A value read whose container is still open. It is made only once that container closes, where the container keeps
/// it, so that no value is made twice or moved. Texts are views of the text or of pieces kept aside; a finished map or
/// list waits on the stack of finished ones.
struct JsonPending {
  JsonValue::Kind kind = JsonValue::Kind::Null;
  union {
    bool flag;
    int64_t integer;
    double real;
    JsonValue* finished;
  };
  std::string_view text;

  operator JsonValue() const {
    switch (kind) {
      case JsonValue::Kind::Bool:
        return flag;
      case JsonValue::Kind::Integer:
        return integer;
      case JsonValue::Kind::Double:
        return real;
      case JsonValue::Kind::Text:
        return text;
      case JsonValue::Kind::Map:
      case JsonValue::Kind::List:
        return std::move(*finished);
      default:
        return nullptr;
    }
  }
};

struct JsonPendingEntry {
  std::string_view key;
  JsonPending value;
};

/// One open map or list of a parse: the items read so far, with their keys for a map.
struct JsonLevel {
  bool isMap = false;
  /// How many of the items are maps or lists.
  size_t containers = 0;
  std::vector<JsonPendingEntry> entries;
  /// The key that waits for its value.
  std::string_view key;
};

/// What a parse keeps between its events. Each thread keeps one, so that a parse starts with the room the last one
/// grew.
struct JsonParseStacks {
  std::vector<JsonLevel> levels;
  size_t depth = 0;
  /// The maps and lists that are finished while their own container is still open, in the order they ended. A
  /// container that closes finds its own at the top: those of deeper ones were taken when those closed.
  std::vector<JsonValue> finished;
  /// Keys and texts that are not in the text as they stand, kept where views of them stay valid.
  std::deque<std::string> kept;
  JsonValue result;
  /// A text that is a single value rather than a map or list.
  JsonPending single;
  bool isSingle = false;
  std::string pieces;
  std::string whole;
  /// The text being read.
  std::string_view text;

  bool IsInText(std::string_view piece) const {
    return std::less_equal()(text.data(), piece.data()) &&
           std::less_equal()(piece.data() + piece.size(), text.data() + text.size());
  }

  void Clear() {
    for (JsonLevel& level : levels) {
      level.entries.clear();
      level.containers = 0;
      // A huge text leaves no room behind that later parses would not use.
      if (level.entries.capacity() > kKeptRoom) level.entries = {};
    }
    depth = 0;
    finished.clear();
    if (finished.capacity() > kKeptRoom) finished = {};
    kept.clear();
    text = {};
    result = JsonValue();
    isSingle = false;
    pieces.clear();
  }

  static constexpr size_t kKeptRoom = 4096;
};

/// Builds values from the parser's events. Each open container gathers its items at its depth, and the finished map or
/// list makes them in one block of their number.
class JsonBuilder {
 public:
  using Error = boost::json::error_code;
  using Piece = boost::json::string_view;

  static constexpr size_t max_object_size = SIZE_MAX;
  static constexpr size_t max_array_size = SIZE_MAX;
  static constexpr size_t max_key_size = SIZE_MAX;
  static constexpr size_t max_string_size = SIZE_MAX;

  explicit JsonBuilder(JsonParseStacks& stacks) : stacks_(stacks) { stacks_.Clear(); }

  JsonValue TakeResult() { return stacks_.isSingle ? JsonValue(stacks_.single) : std::move(stacks_.result); }

  bool on_document_begin(Error&) { return true; }
  bool on_document_end(Error&) { return true; }
  bool on_object_begin(Error&) { return open(true); }
  bool on_array_begin(Error&) { return open(false); }
  bool on_comment_part(Piece, Error&) { return true; }
  bool on_comment(Piece, Error&) { return true; }

  bool on_object_end(size_t, Error&) {
    JsonLevel& level = close();
    JsonMap map;
    map.entries_ = KeyedEntries<JsonEntry>::WithRoom(level.entries.size());
    map.entries_->TakeAll(level.entries.data(), level.entries.size());
    return finish(level, std::move(map));
  }

  bool on_array_end(size_t, Error&) {
    JsonLevel& level = close();
    JsonList list = JsonList::New();
    std::vector<JsonValue>& items = list.Items();
    items.reserve(level.entries.size());
    for (const JsonPendingEntry& entry : level.entries) items.emplace_back(entry.value);
    return finish(level, std::move(list));
  }

  bool on_key_part(Piece piece, size_t, Error&) { return collect(piece); }
  bool on_string_part(Piece piece, size_t, Error&) { return collect(piece); }
  bool on_number_part(Piece piece, Error&) { return collect(piece); }

  bool on_key(Piece piece, size_t, Error&) {
    stacks_.levels[stacks_.depth - 1].key = keep(piece);
    return true;
  }

  bool on_string(Piece piece, size_t, Error&) {
    const std::string_view text = keep(piece);
    slot(JsonValue::Kind::Text).text = text;
    return true;
  }

  bool on_int64(int64_t number, Piece piece, Error&) {
    complete(piece);
    slot(JsonValue::Kind::Integer).integer = number;
    return true;
  }

  bool on_uint64(uint64_t, Piece piece, Error&) { return placeNumber(piece); }
  // Read again from the digits, because the parser's own double can be off in the last place.
  bool on_double(double, Piece piece, Error&) { return placeNumber(piece); }

  bool on_bool(bool flag, Error&) {
    slot(JsonValue::Kind::Bool).flag = flag;
    return true;
  }

  bool on_null(Error&) {
    slot(JsonValue::Kind::Null);
    return true;
  }

  /// Written without a decimal point or an exponent, a number is an integer when it fits in 64 bits. Any other is a
  /// real, beyond the range of reals the largest of its sign, and a whole number asked of it gives its whole value or
  /// its nearest end.
  static JsonValue ReadNumber(std::string_view digits) {
    int64_t whole = 0;
    const char* const last = digits.data() + digits.size();
    if (const auto [end, error] = std::from_chars(digits.data(), last, whole); error == std::errc{} && end == last) {
      return whole;
    }
    return ParseNumber<double>(digits);
  }

 private:
  bool open(bool isMap) {
    if (stacks_.levels.size() == stacks_.depth) stacks_.levels.emplace_back();
    stacks_.levels[stacks_.depth++].isMap = isMap;
    return true;
  }

  JsonLevel& close() {
    JsonLevel& level = stacks_.levels[--stacks_.depth];
    // The level's own finished maps and lists are the last of those waiting, in the order of its items.
    JsonValue* finished = stacks_.finished.data() + stacks_.finished.size() - level.containers;
    for (JsonPendingEntry& entry : level.entries) {
      if (entry.value.kind == JsonValue::Kind::Map || entry.value.kind == JsonValue::Kind::List) {
        entry.value.finished = finished++;
      }
    }
    return level;
  }

  /// Leaves the level empty for the next container at its depth, and hands the one made from it to the container that
  /// holds it.
  bool finish(JsonLevel& level, JsonValue container) {
    stacks_.finished.resize(stacks_.finished.size() - level.containers);
    level.containers = 0;
    level.entries.clear();
    if (stacks_.depth == 0) {
      stacks_.result = std::move(container);
      return true;
    }
    const JsonValue::Kind kind = container.GetKind();
    stacks_.finished.push_back(std::move(container));
    ++stacks_.levels[stacks_.depth - 1].containers;
    slot(kind);
    return true;
  }

  /// Where the next value of the open container goes, or the whole text's value when there is none. The callers fill
  /// it in place: a copy read back at once would wait for the stores that made it.
  JsonPending& slot(JsonValue::Kind kind) {
    if (stacks_.depth == 0) {
      stacks_.isSingle = true;
      return stacks_.single = JsonPending{kind};
    }
    JsonLevel& level = stacks_.levels[stacks_.depth - 1];
    JsonPendingEntry& entry = level.entries.emplace_back();
    if (level.isMap) entry.key = level.key;
    entry.value.kind = kind;
    return entry.value;
  }

  bool placeNumber(std::string_view piece) {
    const JsonValue number = ReadNumber(complete(piece));
    if (number.GetKind() == JsonValue::Kind::Integer) {
      slot(JsonValue::Kind::Integer).integer = number.ToLong().Value();
    } else {
      slot(JsonValue::Kind::Double).real = number.ToDouble();
    }
    return true;
  }

  /// The whole of a key or text whose last piece this is, where it stays until the parse ends: in the text when it
  /// stands there as it is, or else kept aside.
  std::string_view keep(std::string_view last) {
    if (stacks_.pieces.empty() && stacks_.IsInText(last)) return last;
    return stacks_.kept.emplace_back(std::exchange(stacks_.pieces, {}).append(last));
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
