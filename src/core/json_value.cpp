#include <cmath>
#include <limits>
#include <utility>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/number_text.h"
#include "core/utilities/parsing.h"
#include "engine/storage/obscured.h"

namespace vorn {

JsonValue::JsonValue() noexcept = default;
JsonValue::JsonValue(std::nullptr_t) noexcept {}
JsonValue::JsonValue(BoolTag, bool value) noexcept : value_(value) {}
JsonValue::JsonValue(IntegerTag, int64_t value) noexcept : value_(value) {}
JsonValue::JsonValue(float value) noexcept : value_(value) {}
JsonValue::JsonValue(double value) noexcept : value_(value) {}
JsonValue::JsonValue(std::string_view text) : value_(std::in_place_type<std::string>, text) {}
JsonValue::JsonValue(std::string text) noexcept : value_(std::move(text)) {}

JsonValue::JsonValue(const char* text) {
  // A null pointer leaves the value null, since building a std::string from one is undefined
  // behaviour.
  if (text != nullptr) value_.emplace<std::string>(text);
}

JsonValue::JsonValue(JsonMap map) noexcept {
  // An unset handle stays null instead of becoming a map, so it is written as null and not as {}.
  if (map) value_.emplace<JsonMap>(std::move(map));
}

JsonValue::JsonValue(JsonList list) noexcept {
  if (list) value_.emplace<JsonList>(std::move(list));
}

ClampedInt JsonValue::ToInt() const { return ClampedInt(ToLong()); }
ClampedUInt JsonValue::ToUInt() const { return ClampedUInt(ToLong()); }

ClampedLong JsonValue::ToLong() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return ClampedLong(*number);
  if (const auto* number = std::get_if<double>(&value_)) return WholeOfReal<int64_t>(*number);
  if (const auto* number = std::get_if<float>(&value_)) return WholeOfReal<int64_t>(double{*number});
  if (const auto* text = std::get_if<std::string>(&value_)) return ClampedLong(ParseNumber<int64_t>(*text));
  // Null, booleans, maps and lists end here, so a stored true gives the same default as null.
  return ClampedLong();
}

float JsonValue::ToFloat() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return static_cast<float>(*number);
  if (const auto* number = std::get_if<float>(&value_)) return *number;
  if (const auto* number = std::get_if<double>(&value_)) {
    // Casting a double beyond float's range is undefined, so 1e39 gives 0. NaN fails the
    // comparison and gives 0 too.
    return std::abs(*number) <= std::numeric_limits<float>::max() ? static_cast<float>(*number) : 0;
  }
  if (const auto* text = std::get_if<std::string>(&value_)) return ParseNumber<float>(*text);
  return 0;
}

double JsonValue::ToDouble() const {
  if (const auto* number = std::get_if<int64_t>(&value_)) return static_cast<double>(*number);
  if (const auto* number = std::get_if<double>(&value_)) return *number;
  // A float widens by its digits, so that 0.1f gives 0.1 just as it would after being written and read.
  if (GetKind() == Kind::Float || IsText()) return ParseNumber<double>(ToString());
  return 0;
}

Obscured<int> JsonValue::ToObscuredInt() const { return ToInt(); }
Obscured<float> JsonValue::ToObscuredFloat() const { return ToFloat(); }

bool JsonValue::ToBool() const {
  if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
  const auto* text = std::get_if<std::string>(&value_);
  // A number has no text here, so even 1 gives false.
  return text != nullptr && GameUtilities::ParseStringToBool(*text);
}

std::string JsonValue::ToString() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  // Capitalised, unlike the true and false that AppendJson writes, so this text can't stand in for
  // JSON.
  if (IsBool()) return ToBool() ? "True" : "False";
  return IsNull() ? "" : ToJson();
}

JsonMap JsonValue::AsMap() const { return IsMap() ? std::get<JsonMap>(value_) : JsonMap(); }
JsonList JsonValue::AsList() const { return IsList() ? std::get<JsonList>(value_) : JsonList(); }

JsonValue JsonValue::Clone() const {
  if (IsMap()) return AsMap().Clone();
  if (IsList()) return AsList().Clone();
  // The other kinds hold their value directly, so a plain copy is already independent.
  return *this;
}

std::string JsonValue::ToJson() const {
  std::string out;
  AppendJson(out);
  return out;
}

void JsonValue::AppendJson(std::string& out) const {
  switch (GetKind()) {
    case Kind::Null:
      out += "null";
      return;
    case Kind::Bool:
      out += ToBool() ? "true" : "false";
      return;
    case Kind::Integer:
      return JsonWriter::Append(out, std::get<int64_t>(value_));
    case Kind::Float:
      return JsonWriter::Append(out, std::get<float>(value_));
    case Kind::Double:
      return JsonWriter::Append(out, std::get<double>(value_));
    case Kind::Text:
      return JsonWriter::Append(out, std::get<std::string>(value_));
    case Kind::Map:
      return JsonWriter::AppendObject(out, std::get<JsonMap>(value_));
    case Kind::List:
      return JsonWriter::AppendArray(out, std::get<JsonList>(value_));
  }
}

bool JsonValue::operator==(const JsonValue& other) const {
  if (GetKind() != other.GetKind() && IsNumber() && other.IsNumber()) return ToDouble() == other.ToDouble();
  return value_ == other.value_;
}

}  // namespace vorn
