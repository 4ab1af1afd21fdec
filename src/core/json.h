#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/clamped.h"

namespace vorn {

class JsonList;
class JsonValue;
class RealtimeObject;
struct JsonEntry;
template <typename Entry>
class KeyedEntries;
template <typename T>
class NumberMap;
template <typename T>
class Obscured;
template <std::integral T>
class HeldCounter;

/// Text that the JSON reader cannot read.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Shared handle to a JSON object whose keys keep their insertion order. Copying the handle shares the record; Clone
/// copies it. A default-constructed handle (also `JsonMap{}`) is absent: it tests false and reads as empty, and the
/// first write gives that one handle a record. New() makes an empty record that can be shared at once.
class JsonMap {
 public:
  JsonMap() = default;
  struct Item;
  /// `JsonMap{{"id", 7}, {"name", text}}`.
  JsonMap(std::initializer_list<Item> items);
  static JsonMap New();

  explicit operator bool() const;
  bool IsNullOrEmpty() const { return Count() == 0; }
  int Count() const;
  /// Also true for a key that holds null.
  bool ContainsKey(std::string_view key) const;
  /// The first key, or "" when there is none.
  std::string FirstKey() const;
  std::vector<std::string> ListKey() const;

  /// Null for a missing key. The reference lasts until the map is next written.
  const JsonValue& Get(std::string_view key) const;

  // The typed reads never fail; see the conversions of JsonValue. The whole numbers come clamped: what a screen
  // works out of an answer stops at the ends of the range rather than wrapping.
  ClampedInt GetInt(std::string_view key) const;
  ClampedLong GetLong(std::string_view key) const;
  ClampedUInt GetUInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  double GetDouble(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  /// "" for a missing key or null; FindString tells those from an empty text.
  std::string GetString(std::string_view key) const;
  std::optional<std::string> FindString(std::string_view key) const;
  JsonMap GetDictionary(std::string_view key) const;
  JsonList GetList(std::string_view key) const;

  // Maps of numbers (core/number_map.h). The Get forms give an absent map unless the key holds a map.
  NumberMap<int> GetDictionaryObscuredInt(std::string_view key) const;
  NumberMap<float> GetDictionaryObscuredFloat(std::string_view key) const;
  NumberMap<int> ToDictionaryObscuredInt() const;
  NumberMap<float> ToDictionaryObscuredFloat() const;

  /// Adds the key at the end, or replaces its value where it stands.
  const JsonMap& Set(std::string_view key, JsonValue value) const;
  bool Remove(std::string_view key) const;
  void Clear() const;

  /// A copy that shares nothing, however deep.
  JsonMap Clone() const;
  /// A new map whose nested maps and lists are still shared.
  JsonMap ShallowCopy() const;
  bool IsSame(const JsonMap& other) const;
  /// Pure ASCII without white space; "{}" when absent.
  std::string ToJson() const;
  RealtimeObject ToSFSObject() const;

  /// `for (const auto& [key, value] : map)`. Adding or removing a key invalidates the iteration.
  const JsonEntry* begin() const;
  const JsonEntry* end() const;

  /// Equal keys and values, in any order.
  bool operator==(const JsonMap& other) const;

 private:
  friend class JsonBuilder;
  mutable std::shared_ptr<KeyedEntries<JsonEntry>> entries_;
};

/// Shared handle to a JSON array; absent, shared and copied like JsonMap.
class JsonList {
 public:
  JsonList() = default;
  JsonList(std::initializer_list<JsonValue> items);
  static JsonList New();
  /// A list of the numbers, texts, maps or lists of any container.
  template <typename Container>
  static JsonList From(const Container& items) {
    JsonList list = New();
    for (const auto& item : items) list.Add(item);
    return list;
  }

  explicit operator bool() const { return items_ != nullptr; }
  bool IsNullOrEmpty() const { return Count() == 0; }
  int Count() const;
  bool Contains(const JsonValue& value) const;
  /// Null outside the list.
  const JsonValue& operator[](int index) const;

  /// The items that are maps, in order.
  std::vector<JsonMap> Maps() const;
  std::vector<ClampedInt> ToInts() const;
  std::vector<float> ToFloats() const;
  std::vector<std::string> ToStrings() const;

  const JsonList& Add(JsonValue value) const;
  // These three throw std::out_of_range for a position that the list does not have.
  void Set(int index, JsonValue value) const;
  void Insert(int index, JsonValue value) const;
  void RemoveAt(int index) const;
  void Clear() const;
  /// The list's own storage, for sorting, shuffling and filtering in place.
  std::vector<JsonValue>& Items() const;

  JsonList Clone() const;
  JsonList ShallowCopy() const;
  bool IsSame(const JsonList& other) const { return items_ == other.items_; }
  /// "[]" when absent.
  std::string ToJson() const;

  const JsonValue* begin() const;
  const JsonValue* end() const;

  bool operator==(const JsonList& other) const;

 private:
  mutable std::shared_ptr<std::vector<JsonValue>> items_;
};

/// One JSON value. An absent map or list is stored as null.
class JsonValue {
 public:
  enum class Kind { Null, Bool, Integer, Float, Double, Text, Map, List };

  JsonValue() noexcept;
  JsonValue(std::nullptr_t) noexcept;
  template <std::same_as<bool> T>
  JsonValue(T value) : JsonValue(BoolTag{}, value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  JsonValue(T value) : JsonValue(IntegerTag{}, static_cast<int64_t>(value)) {}
  JsonValue(char) = delete;
  JsonValue(float value) noexcept;
  JsonValue(double value) noexcept;
  template <typename T>
  JsonValue(Obscured<T> number) : JsonValue(number.Value()) {}
  template <typename T>
  JsonValue(const HeldCounter<T>& number) : JsonValue(number.Value()) {}
  template <typename T>
  JsonValue(Clamped<T> number) : JsonValue(number.Value()) {}
  JsonValue(const char* text);
  JsonValue(std::string_view text);
  JsonValue(std::string text) noexcept;
  JsonValue(JsonMap map) noexcept;
  JsonValue(JsonList list) noexcept;

  JsonValue(const JsonValue&) = default;
  JsonValue(JsonValue&&) noexcept = default;
  JsonValue& operator=(const JsonValue&) = default;
  JsonValue& operator=(JsonValue&&) noexcept = default;
  ~JsonValue() = default;

  /// Reads the first value of the text and ignores the rest. White space alone, or a leading word that is no JSON (an
  /// HTML error page), gives null. Throws JsonError for an empty or broken text.
  static JsonValue Parse(std::string_view text);

  Kind GetKind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() >= Kind::Integer && GetKind() <= Kind::Double; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsMap() const { return GetKind() == Kind::Map; }
  bool IsList() const { return GetKind() == Kind::List; }

  // The integer conversions take whole numbers and texts of digits. A whole number beyond the result's range gives its
  // nearest end; all else, a fraction too, gives 0. They come clamped, as a map's reads do.
  ClampedInt ToInt() const;
  ClampedLong ToLong() const;
  ClampedUInt ToUInt() const;
  float ToFloat() const;
  double ToDouble() const;
  Obscured<int> ToObscuredInt() const;
  Obscured<float> ToObscuredFloat() const;
  /// True for a true boolean and for the text "true" in any letter case; 1 is false.
  bool ToBool() const;
  /// A text itself, a number's digits, "True" or "False", the JSON of a map or list, "" for null.
  std::string ToString() const;
  /// Absent unless the value is a map.
  JsonMap AsMap() const;
  /// Absent unless the value is a list.
  JsonList AsList() const;

  JsonValue Clone() const;
  std::string ToJson() const;
  void AppendJson(std::string& out) const;

  /// Numbers compare by value whatever their kinds.
  bool operator==(const JsonValue& other) const;

 private:
  struct BoolTag {};
  struct IntegerTag {};
  JsonValue(BoolTag, bool value) noexcept;
  JsonValue(IntegerTag, int64_t value) noexcept;

  std::variant<std::monostate, bool, int64_t, float, double, std::string, JsonMap, JsonList> value_;
};

struct JsonEntry {
  std::string key;
  JsonValue value;
};

/// One key and value of a brace list. The list's items are const, so the value is mutable to be moved into the map
/// rather than copied; the key is read while the list's full expression lasts.
struct JsonMap::Item {
  template <typename Value>
    requires std::constructible_from<JsonValue, Value&&>
  Item(std::string_view key, Value&& value) : key(key), value(std::forward<Value>(value)) {}
  /// For a value in braces.
  Item(std::string_view key, JsonValue value) noexcept : key(key), value(std::move(value)) {}
  Item(const JsonEntry& entry) : key(entry.key), value(entry.value) {}

  std::string_view key;
  mutable JsonValue value;
};

// Defined once the entry type is complete: comparing the record pointers looks for operators in the record's class as
// well, and a record made then with an incomplete entry would not know the entry's inline room.
inline JsonMap::operator bool() const { return entries_ != nullptr; }
inline bool JsonMap::IsSame(const JsonMap& other) const { return entries_ == other.entries_; }

}  // namespace vorn
