#include <utility>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/realtime_object.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

template <typename Wanted, typename Variant>
Wanted heldOrDefault(const Variant& value) {
  const auto* held = std::get_if<Wanted>(&value);
  return held != nullptr ? *held : Wanted();
}

}  // namespace

RealtimeValue::RealtimeValue() noexcept = default;
RealtimeValue::RealtimeValue(std::nullptr_t) noexcept {}
RealtimeValue::RealtimeValue(BoolTag, bool value) noexcept : value_(value) {}
RealtimeValue::RealtimeValue(int value) noexcept : value_(value) {}
RealtimeValue::RealtimeValue(int64_t value) noexcept : value_(value) {}
RealtimeValue::RealtimeValue(float value) noexcept : value_(value) {}
RealtimeValue::RealtimeValue(double value) noexcept : value_(value) {}
RealtimeValue::RealtimeValue(std::string_view text) : value_(std::in_place_type<std::string>, text) {}
RealtimeValue::RealtimeValue(std::string text) noexcept : value_(std::move(text)) {}
RealtimeValue::RealtimeValue(std::vector<int> numbers) noexcept : value_(std::move(numbers)) {}
RealtimeValue::RealtimeValue(std::vector<std::string> texts) noexcept : value_(std::move(texts)) {}

RealtimeValue::RealtimeValue(const char* text) {
  if (text != nullptr) value_.emplace<std::string>(text);
}

RealtimeValue::RealtimeValue(RealtimeObject object) noexcept {
  if (object) value_.emplace<RealtimeObject>(std::move(object));
}

RealtimeValue::RealtimeValue(RealtimeArray array) noexcept {
  if (array) value_.emplace<RealtimeArray>(std::move(array));
}

RealtimeValue RealtimeValue::FromJson(const JsonValue& value) {
  if (value.GetKind() == JsonValue::Kind::Integer) {
    return std::in_range<int>(value.ToLong()) ? RealtimeValue(value.ToInt()) : RealtimeValue(value.ToLong());
  }
  if (value.IsNumber()) return value.ToDouble();
  if (value.IsBool()) return value.ToBool();
  if (value.IsText()) return value.ToString();
  if (value.IsMap()) return RealtimeObject::FromJson(value.AsMap());
  if (value.IsList()) return RealtimeArray::FromJson(value.AsList());
  return nullptr;
}

bool RealtimeValue::ToBool() const { return heldOrDefault<bool>(value_); }

int RealtimeValue::ToInt() const { return TruncToInt(ToDouble()); }

int64_t RealtimeValue::ToLong() const {
  if (const auto* number = std::get_if<int>(&value_)) return *number;
  if (const auto* number = std::get_if<int64_t>(&value_)) return *number;
  return ToWhole<int64_t>(ToDouble());
}

float RealtimeValue::ToFloat() const { return static_cast<float>(ToDouble()); }

double RealtimeValue::ToDouble() const {
  if (const auto* number = std::get_if<int>(&value_)) return *number;
  if (const auto* number = std::get_if<int64_t>(&value_)) return static_cast<double>(*number);
  if (const auto* number = std::get_if<float>(&value_)) return *number;
  return heldOrDefault<double>(value_);
}

std::string RealtimeValue::ToString() const { return heldOrDefault<std::string>(value_); }

std::vector<int> RealtimeValue::ToIntArray() const {
  auto numbers = heldOrDefault<std::vector<int>>(value_);
  for (const RealtimeValue& item : AsArray()) numbers.push_back(item.ToInt());
  return numbers;
}

std::vector<std::string> RealtimeValue::ToStringArray() const {
  auto texts = heldOrDefault<std::vector<std::string>>(value_);
  for (const RealtimeValue& item : AsArray()) texts.push_back(item.ToString());
  return texts;
}

RealtimeObject RealtimeValue::AsObject() const { return heldOrDefault<RealtimeObject>(value_); }
RealtimeArray RealtimeValue::AsArray() const { return heldOrDefault<RealtimeArray>(value_); }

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
    case Type::Int:
    case Type::Long:
      return JsonWriter::Append(out, ToLong());
    case Type::Float:
      return JsonWriter::Append(out, ToFloat());
    case Type::Double:
      return JsonWriter::Append(out, ToDouble());
    case Type::String:
      return JsonWriter::Append(out, std::get<std::string>(value_));
    case Type::IntArray:
      return JsonWriter::AppendArray(out, std::get<std::vector<int>>(value_));
    case Type::StringArray:
      return JsonWriter::AppendArray(out, std::get<std::vector<std::string>>(value_));
    case Type::Object:
      return JsonWriter::AppendObject(out, AsObject());
    case Type::Array:
      return JsonWriter::AppendArray(out, AsArray());
  }
}

bool RealtimeValue::operator==(const RealtimeValue& other) const { return value_ == other.value_; }

}  // namespace vorn
