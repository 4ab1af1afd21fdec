#include <memory>
#include <utility>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/realtime_object.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

// Matches the exact type and converts nothing. The result is a copy, which for an object or array
// is another handle on the same record.
template <typename Wanted>
Wanted heldOrDefault(const RealtimeValue& value) {
  const Wanted* held = value.GetIf<Wanted>();
  return held != nullptr ? *held : Wanted();
}

}  // namespace

RealtimeValue::RealtimeValue(std::string_view text) : RealtimeValue(std::string(text)) {}
RealtimeValue::RealtimeValue(std::string text) noexcept : type_(Type::String) {
  std::construct_at(&held_.text, std::move(text));
}
RealtimeValue::RealtimeValue(std::vector<int> numbers) noexcept : type_(Type::IntArray) {
  std::construct_at(&held_.numbers, std::move(numbers));
}
RealtimeValue::RealtimeValue(std::vector<std::string> texts) noexcept : type_(Type::StringArray) {
  std::construct_at(&held_.texts, std::move(texts));
}

// A null pointer leaves the value Null, while "" makes an empty String: both read as "", but they
// are unequal and are written differently as JSON.
RealtimeValue::RealtimeValue(const char* text) {
  if (text != nullptr) {
    std::construct_at(&held_.text, text);
    type_ = Type::String;
  }
}

// An absent handle leaves the type at Null. A present object without entries stays an Object.
RealtimeValue::RealtimeValue(RealtimeObject object) noexcept {
  if (object) {
    std::construct_at(&held_.object, std::move(object));
    type_ = Type::Object;
  }
}

RealtimeValue::RealtimeValue(RealtimeArray array) noexcept {
  if (array) {
    std::construct_at(&held_.array, std::move(array));
    type_ = Type::Array;
  }
}

// Passes a pointer to member, so that one generic lambda serves all the owning types. A new owning
// type needs a case here and a place at or after String in Type, since ownsStorage compares the
// order.
template <typename Visit>
bool RealtimeValue::visitOwned(Type type, Visit&& visit) {
  switch (type) {
    case Type::String:
      visit(&Held::text);
      return true;
    case Type::IntArray:
      visit(&Held::numbers);
      return true;
    case Type::StringArray:
      visit(&Held::texts);
      return true;
    case Type::Object:
      visit(&Held::object);
      return true;
    case Type::Array:
      visit(&Held::array);
      return true;
    default:
      return false;
  }
}

void RealtimeValue::releaseStorage() noexcept {
  visitOwned(type_, [this](auto member) { std::destroy_at(&(held_.*member)); });
  // No member is alive any more, and a second release must not destroy it again.
  type_ = Type::Null;
}

// Expects type_ to be the other's already and no owning member to be alive here: the member is
// constructed in raw storage, not assigned. Strings and vectors are duplicated, while objects and
// arrays share their record.
void RealtimeValue::copyFrom(const RealtimeValue& other) {
  const auto copy = [&](auto member) { std::construct_at(&(held_.*member), other.held_.*member); };
  if (!visitOwned(type_, copy)) held_.scalar = other.held_.scalar;
}

// The other value keeps its type and its emptied member, which its own destructor still has to
// destroy.
void RealtimeValue::moveFrom(RealtimeValue&& other) noexcept {
  const auto move = [&](auto member) { std::construct_at(&(held_.*member), std::move(other.held_.*member)); };
  if (!visitOwned(type_, move)) held_.scalar = other.held_.scalar;
}

RealtimeValue RealtimeValue::FromJson(const JsonValue& value) {
  // Tested ahead of IsNumber so that a whole number is stored as an int or long instead of a
  // double. 2147483647 becomes an Int, and 2147483648 a Long.
  if (value.GetKind() == JsonValue::Kind::Integer) {
    return std::in_range<int>(value.ToLong().Value()) ? RealtimeValue(value.ToInt()) : RealtimeValue(value.ToLong());
  }
  if (value.IsNumber()) return value.ToDouble();
  if (value.IsBool()) return value.ToBool();
  if (value.IsText()) return value.ToString();
  if (value.IsMap()) return RealtimeObject::FromJson(value.AsMap());
  if (value.IsList()) return RealtimeArray::FromJson(value.AsList());
  // Whatever matched no kind above is stored as null.
  return nullptr;
}

bool RealtimeValue::ToBool() const { return heldOrDefault<bool>(*this); }

// A double holds every int exactly, so the detour loses nothing for an Int. A Double of -2.9 gives
// -2, and a Long of 3000000000 gives 2147483647.
ClampedInt RealtimeValue::ToInt() const { return ClampedInt(TruncToInt(ToDouble())); }

// Whole numbers skip the double, which is exact only up to 2^53: 9007199254740993 would come back
// as 9007199254740992.
ClampedLong RealtimeValue::ToLong() const {
  if (type_ == Type::Int) return ClampedLong(held_.scalar.integer);
  if (type_ == Type::Long) return ClampedLong(held_.scalar.whole);
  return ClampedLong(ToWhole<int64_t>(ToDouble()));
}

float RealtimeValue::ToFloat() const { return static_cast<float>(ToDouble()); }

double RealtimeValue::ToDouble() const {
  switch (type_) {
    case Type::Int:
      return held_.scalar.integer;
    case Type::Long:
      return static_cast<double>(held_.scalar.whole);
    case Type::Float:
      return held_.scalar.single;
    case Type::Double:
      return held_.scalar.real;
    // Bools and texts are not numbers here: true and "12" both give 0.
    default:
      return 0;
  }
}

std::string RealtimeValue::ToString() const { return heldOrDefault<std::string>(*this); }

// At most one of the two sources has items, since a value is either an IntArray or an Array. Items
// that are not numbers keep their place as 0: the array [1, 2.7, "x"] gives 1, 2, 0.
std::vector<ClampedInt> RealtimeValue::ToIntArray() const {
  const auto& held = heldOrDefault<std::vector<int>>(*this);
  std::vector<ClampedInt> numbers(held.begin(), held.end());
  for (const RealtimeValue& item : AsArray()) numbers.push_back(item.ToInt());
  return numbers;
}

// Items that are not strings become "", so positions still match the array's.
std::vector<std::string> RealtimeValue::ToStringArray() const {
  auto texts = heldOrDefault<std::vector<std::string>>(*this);
  for (const RealtimeValue& item : AsArray()) texts.push_back(item.ToString());
  return texts;
}

RealtimeObject RealtimeValue::AsObject() const { return heldOrDefault<RealtimeObject>(*this); }
RealtimeArray RealtimeValue::AsArray() const { return heldOrDefault<RealtimeArray>(*this); }

// A plain copy of an object or array would share its record, so those clone their contents; for
// the other types the copy already shares nothing.
RealtimeValue RealtimeValue::Clone() const {
  if (GetType() == Type::Object) return AsObject().Clone();
  if (GetType() == Type::Array) return AsArray().Clone();
  return *this;
}

void RealtimeValue::AppendJson(std::string& out) const {
  switch (GetType()) {
    case Type::Null:
      out += "null";
      return;
    case Type::Bool:
      out += ToBool() ? "true" : "false";
      return;
    // Both are written as bare whole numbers, so the text no longer tells an Int from a Long.
    case Type::Int:
    case Type::Long:
      return JsonWriter::Append(out, ToLong().Value());
    // Handed over as a float, since widening 0.1f to a double would give about 0.10000000149.
    case Type::Float:
      return JsonWriter::Append(out, ToFloat());
    case Type::Double:
      return JsonWriter::Append(out, ToDouble());
    case Type::String:
      return JsonWriter::Append(out, held_.text);
    case Type::IntArray:
      return JsonWriter::AppendArray(out, held_.numbers);
    case Type::StringArray:
      return JsonWriter::AppendArray(out, held_.texts);
    case Type::Object:
      return JsonWriter::AppendObject(out, AsObject());
    case Type::Array:
      return JsonWriter::AppendArray(out, AsArray());
  }
}

bool RealtimeValue::operator==(const RealtimeValue& other) const {
  // Types are compared before values, so an Int 5 and a Long 5 are unequal, and the cases below
  // may read the same member on both sides.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null:
      return true;
    case Type::Bool:
      return held_.scalar.boolean == other.held_.scalar.boolean;
    case Type::Int:
      return held_.scalar.integer == other.held_.scalar.integer;
    case Type::Long:
      return held_.scalar.whole == other.held_.scalar.whole;
    // As usual for floating point, a NaN does not equal itself, so neither does a value that holds
    // one.
    case Type::Float:
      return held_.scalar.single == other.held_.scalar.single;
    case Type::Double:
      return held_.scalar.real == other.held_.scalar.real;
    case Type::String:
      return held_.text == other.held_.text;
    case Type::IntArray:
      return held_.numbers == other.held_.numbers;
    case Type::StringArray:
      return held_.texts == other.held_.texts;
    // Compares contents: two separate records can be equal here although IsSame tells them apart.
    case Type::Object:
      return held_.object == other.held_.object;
    case Type::Array:
      return held_.array == other.held_.array;
  }
  return false;
}

}  // namespace vorn
