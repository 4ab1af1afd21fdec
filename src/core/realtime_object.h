#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/clamped.h"

namespace vorn {

class JsonList;
class JsonMap;
class JsonValue;
class RealtimeArray;
class RealtimeValue;
struct RealtimeEntry;
template <typename Entry>
class EntryRun;
template <typename Entry>
class KeyedEntries;
template <typename T>
class Obscured;
template <std::integral T>
class HeldCounter;

/// The count of handles that share a realtime object's or array's record. A record is made, read and freed on one
/// thread, as a reply or a message is, so the count is a plain number; copying a handle is one add, and only the last
/// handle to go calls out to free the record.
class SharedRecord {
 public:
  SharedRecord() = default;
  SharedRecord(const SharedRecord&) = delete;
  SharedRecord& operator=(const SharedRecord&) = delete;

  void AddHandle() noexcept { ++handles_; }
  /// True for the last handle, which then frees the record.
  bool DropHandle() noexcept { return --handles_ == 0; }

 private:
  uint32_t handles_ = 1;
};

/// A counted handle on an `Owner`'s record, which `Owner::freeRecord` frees when the last handle goes. An absent handle
/// holds none.
template <typename Owner>
class RecordHandle {
 public:
  RecordHandle() = default;
  explicit RecordHandle(SharedRecord* record) noexcept : record_(record) {}
  RecordHandle(const RecordHandle& other) noexcept : record_(other.record_) {
    if (record_ != nullptr) record_->AddHandle();
  }
  RecordHandle(RecordHandle&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
  RecordHandle& operator=(const RecordHandle& other) noexcept {
    if (other.record_ != nullptr) other.record_->AddHandle();
    drop(std::exchange(record_, other.record_));
    return *this;
  }
  RecordHandle& operator=(RecordHandle&& other) noexcept {
    if (this != &other) drop(std::exchange(record_, std::exchange(other.record_, nullptr)));
    return *this;
  }
  ~RecordHandle() { drop(record_); }

  SharedRecord* Get() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }

 private:
  static void drop(SharedRecord* record) noexcept {
    if (record != nullptr && record->DropHandle()) Owner::freeRecord(record);
  }

  SharedRecord* record_ = nullptr;
};

/// Shared handle to the typed key-value object that battle and realtime messages are made of. Keys keep their insertion
/// order. A default-constructed handle is absent: it tests false and reads as empty, and the first write gives that one
/// handle a record. Use New() for an object that is handed on before it is filled.
class RealtimeObject {
 public:
  RealtimeObject() = default;

  struct Item;
  /// `RealtimeObject{{"r", 1}, {"hp", int64_t{9}}}`: each value's C++ type decides its wire type.
  RealtimeObject(std::initializer_list<Item> items);
  static RealtimeObject New();
  /// Whole numbers become ints, or longs when they do not fit; other numbers become doubles.
  static RealtimeObject FromJson(const JsonMap& map);
  /// Empty for a text that holds no map; throws JsonError for a broken one.
  static RealtimeObject FromJsonText(std::string_view text);
  /// Takes the entries in order; a repeated key keeps its first place and takes the later value, as with Put.
  static RealtimeObject FromEntries(std::vector<RealtimeEntry>&& entries);

  explicit operator bool() const;
  bool IsNullOrEmpty() const { return Count() == 0; }
  int Count() const;
  bool ContainsKey(std::string_view key) const;
  std::vector<std::string> GetKeys() const;

  /// Null for a missing key. The reference lasts until the object is next written.
  const RealtimeValue& Get(std::string_view key) const;

  // A missing key or another type reads as the default; numbers convert to one another. The whole numbers come
  // clamped: what a screen works out of a message stops at the ends of the range rather than wrapping.
  bool GetBool(std::string_view key) const;
  ClampedInt GetInt(std::string_view key) const;
  ClampedLong GetLong(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  double GetDouble(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  std::vector<ClampedInt> GetIntArray(std::string_view key) const;
  std::vector<std::string> GetStringArray(std::string_view key) const;
  RealtimeObject GetObject(std::string_view key) const;
  RealtimeArray GetArray(std::string_view key) const;

  /// Adds the key at the end, or replaces its value where it stands.
  const RealtimeObject& Put(std::string_view key, RealtimeValue value) const;
  const RealtimeObject& PutBool(std::string_view key, bool value) const;
  const RealtimeObject& PutInt(std::string_view key, int value) const;
  const RealtimeObject& PutLong(std::string_view key, int64_t value) const;
  const RealtimeObject& PutFloat(std::string_view key, float value) const;
  const RealtimeObject& PutDouble(std::string_view key, double value) const;
  const RealtimeObject& PutString(std::string_view key, std::string_view value) const;
  const RealtimeObject& PutIntArray(std::string_view key, std::vector<int> value) const;
  const RealtimeObject& PutStringArray(std::string_view key, std::vector<std::string> value) const;
  const RealtimeObject& PutObject(std::string_view key, RealtimeObject value) const;
  const RealtimeObject& PutArray(std::string_view key, RealtimeArray value) const;
  bool Remove(std::string_view key) const;
  void Clear() const;

  /// A copy that shares nothing, however deep.
  RealtimeObject Clone() const;
  bool IsSame(const RealtimeObject& other) const;
  std::string ToJson() const;
  /// What parsing ToJson() gives.
  JsonMap ToDictionary() const;

  /// `for (const auto& [key, value] : object)`. Adding or removing a key invalidates the iteration.
  const RealtimeEntry* begin() const;
  const RealtimeEntry* end() const;

  /// Equal keys, types and values, in any order.
  bool operator==(const RealtimeObject& other) const;

 private:
  struct Record;
  explicit RealtimeObject(Record* record) noexcept;
  static RealtimeObject withRoom(size_t capacity);
  friend class RecordHandle<RealtimeObject>;
  static void freeRecord(SharedRecord* record) noexcept;
  /// The record's entries; the first write to an absent handle gives it a record.
  KeyedEntries<RealtimeEntry>& entries() const;
  KeyedEntries<RealtimeEntry>* entriesIfAny() const;

  mutable RecordHandle<RealtimeObject> record_;
};

/// Shared handle to a typed array; absent, shared and copied like RealtimeObject.
class RealtimeArray {
 public:
  RealtimeArray() = default;

  RealtimeArray(std::initializer_list<RealtimeValue> items);
  static RealtimeArray New();
  static RealtimeArray FromJson(const JsonList& list);

  explicit operator bool() const { return static_cast<bool>(record_); }
  bool IsNullOrEmpty() const { return Count() == 0; }
  int Count() const;

  /// Null outside the array.
  const RealtimeValue& operator[](int index) const;
  ClampedInt GetInt(int index) const;
  std::string GetString(int index) const;
  RealtimeObject GetObject(int index) const;
  RealtimeArray GetArray(int index) const;
  /// The items that are objects, in order.
  std::vector<RealtimeObject> Objects() const;

  const RealtimeArray& Add(RealtimeValue value) const;
  /// Throws std::out_of_range for a position that the array does not have.
  void RemoveAt(int index) const;
  void Clear() const;
  /// The array's own items, for sorting in place.
  std::span<RealtimeValue> Items() const;

  RealtimeArray Clone() const;
  bool IsSame(const RealtimeArray& other) const { return record_.Get() == other.record_.Get(); }
  std::string ToJson() const;

  const RealtimeValue* begin() const;
  const RealtimeValue* end() const;

  bool operator==(const RealtimeArray& other) const;

 private:
  struct Record;
  friend class RecordHandle<RealtimeArray>;
  static void freeRecord(SharedRecord* record) noexcept;
  /// The record's items; the first write to an absent handle gives it a record.
  EntryRun<RealtimeValue>& items() const;
  /// The items, or none for an absent handle.
  const EntryRun<RealtimeValue>* itemsIfAny() const;

  mutable RecordHandle<RealtimeArray> record_;
};

/// One typed value of a realtime object or array. An absent object or array is stored as null.
class RealtimeValue {
 public:
  enum class Type : uint8_t { Null, Bool, Int, Long, Float, Double, String, IntArray, StringArray, Object, Array };

  RealtimeValue() noexcept {}
  RealtimeValue(std::nullptr_t) noexcept {}
  template <std::same_as<bool> T>
  RealtimeValue(T value) : RealtimeValue(BoolTag{}, value) {}
  RealtimeValue(char) = delete;
  RealtimeValue(int value) noexcept : type_(Type::Int) { held_.scalar.integer = value; }
  RealtimeValue(int64_t value) noexcept : type_(Type::Long) { held_.scalar.whole = value; }
  RealtimeValue(float value) noexcept : type_(Type::Float) { held_.scalar.single = value; }
  RealtimeValue(double value) noexcept : type_(Type::Double) { held_.scalar.real = value; }
  template <typename T>
  RealtimeValue(Obscured<T> number) : RealtimeValue(number.Value()) {}
  template <typename T>
  RealtimeValue(const HeldCounter<T>& number) : RealtimeValue(number.Value()) {}
  template <typename T>
  RealtimeValue(Clamped<T> number) : RealtimeValue(number.Value()) {}
  RealtimeValue(const char* text);
  RealtimeValue(std::string_view text);
  RealtimeValue(std::string text) noexcept;
  RealtimeValue(std::vector<int> numbers) noexcept;
  RealtimeValue(std::vector<std::string> texts) noexcept;
  RealtimeValue(RealtimeObject object) noexcept;
  RealtimeValue(RealtimeArray array) noexcept;
  static RealtimeValue FromJson(const JsonValue& value);

  // Inline: replies are made of many small numbers that are moved into place and freed with them, and those must not
  // go through a table of functions.
  RealtimeValue(const RealtimeValue& other) : type_(other.type_) {
    if (ownsStorage()) {
      copyFrom(other);
    } else {
      held_.scalar = other.held_.scalar;
    }
  }
  RealtimeValue(RealtimeValue&& other) noexcept : type_(other.type_) {
    if (!ownsStorage()) {
      held_.scalar = other.held_.scalar;
    } else if (!moveHandle(std::move(other))) {
      moveFrom(std::move(other));
    }
  }
  // The value that comes in may live inside the one that it replaces, so it is taken first.
  RealtimeValue& operator=(const RealtimeValue& other) { return *this = RealtimeValue(other); }
  RealtimeValue& operator=(RealtimeValue&& other) noexcept {
    if (this == &other) return *this;
    if (!ownsStorage() && !other.ownsStorage()) {
      type_ = other.type_;
      held_.scalar = other.held_.scalar;
      return *this;
    }
    RealtimeValue taken(std::move(other));
    release();
    type_ = taken.type_;
    if (!ownsStorage()) {
      held_.scalar = taken.held_.scalar;
    } else if (!moveHandle(std::move(taken))) {
      moveFrom(std::move(taken));
    }
    return *this;
  }
  ~RealtimeValue() { release(); }

  Type GetType() const { return type_; }
  bool IsNull() const { return GetType() == Type::Null; }

  bool ToBool() const;
  // Fractions are cut off, and a number beyond the result's range gives its nearest end. The whole numbers come
  // clamped, as an object's reads do.
  ClampedInt ToInt() const;
  ClampedLong ToLong() const;
  float ToFloat() const;
  double ToDouble() const;
  std::string ToString() const;
  // These two also read a plain array, which is what a JSON list converts to.
  std::vector<ClampedInt> ToIntArray() const;
  std::vector<std::string> ToStringArray() const;
  RealtimeObject AsObject() const;
  RealtimeArray AsArray() const;
  /// The value itself, without a copy, when it is a `T` (one of the wire types' C++ types); otherwise null.
  template <typename T>
  const T* GetIf() const {
    if constexpr (std::is_same_v<T, bool>) return type_ == Type::Bool ? &held_.scalar.boolean : nullptr;
    if constexpr (std::is_same_v<T, int>) return type_ == Type::Int ? &held_.scalar.integer : nullptr;
    if constexpr (std::is_same_v<T, int64_t>) return type_ == Type::Long ? &held_.scalar.whole : nullptr;
    if constexpr (std::is_same_v<T, float>) return type_ == Type::Float ? &held_.scalar.single : nullptr;
    if constexpr (std::is_same_v<T, double>) return type_ == Type::Double ? &held_.scalar.real : nullptr;
    if constexpr (std::is_same_v<T, std::string>) return type_ == Type::String ? &held_.text : nullptr;
    if constexpr (std::is_same_v<T, std::vector<int>>) return type_ == Type::IntArray ? &held_.numbers : nullptr;
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      return type_ == Type::StringArray ? &held_.texts : nullptr;
    }
    if constexpr (std::is_same_v<T, RealtimeObject>) return type_ == Type::Object ? &held_.object : nullptr;
    if constexpr (std::is_same_v<T, RealtimeArray>) return type_ == Type::Array ? &held_.array : nullptr;
  }

  RealtimeValue Clone() const;
  void AppendJson(std::string& out) const;

  bool operator==(const RealtimeValue& other) const;

 private:
  struct BoolTag {};
  RealtimeValue(BoolTag, bool value) noexcept : type_(Type::Bool) { held_.scalar.boolean = value; }

  /// Numbers and null own nothing, and are copied as they stand.
  bool ownsStorage() const { return type_ >= Type::String; }
  void release() noexcept {
    if (type_ == Type::Object) {
      std::destroy_at(&held_.object);
    } else if (type_ == Type::Array) {
      std::destroy_at(&held_.array);
    } else if (ownsStorage()) {
      releaseStorage();
    }
  }
  /// Objects and arrays are the most of what a reply holds, and moving one only hands its handle on.
  bool moveHandle(RealtimeValue&& other) noexcept {
    if (type_ == Type::Object) {
      std::construct_at(&held_.object, std::move(other.held_.object));
    } else if (type_ == Type::Array) {
      std::construct_at(&held_.array, std::move(other.held_.array));
    } else {
      return false;
    }
    return true;
  }
  /// Calls `visit(&Held::member)` with the member that holds a value of an owning type; false for the others.
  template <typename Visit>
  static bool visitOwned(Type type, Visit&& visit);
  void releaseStorage() noexcept;
  void copyFrom(const RealtimeValue& other);
  void moveFrom(RealtimeValue&& other) noexcept;

  union Scalar {
    bool boolean;
    int integer;
    int64_t whole;
    float single;
    double real;
  };
  union Held {
    Held() noexcept : scalar{} {}
    ~Held() {}
    Scalar scalar;
    std::string text;
    std::vector<int> numbers;
    std::vector<std::string> texts;
    RealtimeObject object;
    RealtimeArray array;
  } held_;
  Type type_ = Type::Null;
};

struct RealtimeEntry {
  /// Most objects of a reply have a handful of keys, and live as one allocation with them.
  static constexpr size_t kInlineEntries = 6;

  std::string key;
  RealtimeValue value;
};

/// One key and value of a brace list. The list's items are const, so the value is mutable to be moved into the object
/// rather than copied; the key is read while the list's full expression lasts.
struct RealtimeObject::Item {
  template <typename Value>
    requires std::constructible_from<RealtimeValue, Value&&>
  Item(std::string_view key, Value&& value) : key(key), value(std::forward<Value>(value)) {}
  /// For a value in braces.
  Item(std::string_view key, RealtimeValue value) noexcept : key(key), value(std::move(value)) {}

  std::string_view key;
  mutable RealtimeValue value;
};

inline RealtimeObject::operator bool() const { return static_cast<bool>(record_); }
inline bool RealtimeObject::IsSame(const RealtimeObject& other) const { return record_.Get() == other.record_.Get(); }

}  // namespace vorn
