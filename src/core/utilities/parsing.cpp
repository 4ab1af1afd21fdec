/*
 * Turns text into JSON maps, lists, numbers and booleans, and JSON maps into the objects that
 * carry line-ups. Broken text is handled in three ways: ParseStringToDictionary reports it through
 * RefuseAnswer and gives an empty map, TryToDictionary gives the empty map silently, and the list
 * parsers let JsonError reach the caller. NewFromJsonData builds on the reporting parser, so a
 * broken line-up also raises the alert.
 */
#include "core/utilities/parsing.h"

#include <fmt/format.h>

#include <utility>

#include "core/hooks.h"
#include "core/number_text.h"
#include "core/vorn_logger.h"

namespace vorn::GameUtilities {
namespace {

// A nested map comes back here through NewFromJsonData, so the same filter applies at every depth.
// A value that fits no branch, such as a list, leaves its key out of the object.
RealtimeObject toLineUpObject(const JsonMap& map) {
  RealtimeObject object = RealtimeObject::New();
  for (const auto& [key, value] : map) {
    if (value.GetKind() == JsonValue::Kind::Integer) {
      // A line-up holds ints only: a whole number beyond one is lost as 0, as a fraction is lost.
      const ClampedLong whole = value.ToLong();
      // 2147483647 passes unchanged, while 3000000000 does not fit an int and is put as 0. The key
      // is present either way.
      object.PutInt(key, std::in_range<int>(whole.Value()) ? static_cast<int>(whole) : 0);
    } else if (value.IsBool() || value.IsText()) {
      object.Put(key, RealtimeValue::FromJson(value));
    } else if (value.IsMap()) {
      // A nested map goes through its text, which turns 2.0 into the integer 2.
      object.PutObject(key, NewFromJsonData(value.ToJson()));
    }
  }
  return object;
}

}  // namespace

JsonMap ParseStringToDictionary(std::string_view text) {
  try {
    return JsonValue::Parse(text).AsMap();
  } catch (const JsonError& error) {
    // The text is masked before it joins the report, because RefuseAnswer sends the report on to
    // the error log.
    RefuseAnswer(LogExtension::MaskSecrets(text) + " [error] " + GameExtension::TraceOf(error));
    return {};
  }
}

void RefuseAnswer(std::string_view report) {
  Hooks::ShowPopUpAlertConnectionError("parse error", true);
  Hooks::InsertLogError("hack__ " + std::string(report));
}

JsonList ParseStringToListObject(std::string_view text) { return JsonValue::Parse(text).AsList(); }
RealtimeObject NewFromJsonData(std::string_view text) { return toLineUpObject(ParseStringToDictionary(text)); }

ClampedInt ParseStringToInt(std::string_view text) { return ParseNumber<int>(text); }
ClampedLong ParseStringToLong(std::string_view text) { return ParseNumber<int64_t>(text); }
float ParseStringToFloat(std::string_view text) { return ParseNumber<float>(text); }
double ParseStringToDouble(std::string_view text) { return ParseNumber<double>(text); }
// " TRUE " reads as true; "1" and "yes" read as false.
bool ParseStringToBool(std::string_view text) { return Utf8::ToLower(Utf8::Trim(text)) == "true"; }
bool ParseIntToBool(int value) { return value != 0; }

}  // namespace vorn::GameUtilities

namespace vorn::GameExtension {

JsonMap TryToDictionary(std::string_view text) {
  try {
    return JsonValue::Parse(text).AsMap();
  } catch (const JsonError&) {
    return {};
  }
}

JsonMap ToDictionary(std::string_view text) { return GameUtilities::ParseStringToDictionary(text); }
JsonList ToListDictionary(std::string_view text) { return GameUtilities::ParseStringToListObject(text); }
std::string PrintArray(const JsonList& items) { return fmt::to_string(fmt::join(items.ToStrings(), "\n")); }

}  // namespace vorn::GameExtension
