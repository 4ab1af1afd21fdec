#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/realtime_object.h"

namespace vorn::GameUtilities {

/// Absent when the text holds no map. A broken text is refused (RefuseAnswer).
JsonMap ParseStringToDictionary(std::string_view text);
/// What the game does with an answer that it cannot take: it raises the alert whose OK reloads the game, and sends
/// the report to the error log.
void RefuseAnswer(std::string_view report);
/// Absent when the text holds no list. Throws JsonError for a broken text.
JsonList ParseStringToListObject(std::string_view text);
/// The form in which line-ups are sent: ints, booleans, texts and nested maps only. Fractions and lists are left out.
RealtimeObject NewFromJsonData(std::string_view text);

// These allow surrounding white space and give 0 or false for anything that they cannot read whole.
ClampedInt ParseStringToInt(std::string_view text);
ClampedLong ParseStringToLong(std::string_view text);
float ParseStringToFloat(std::string_view text);
double ParseStringToDouble(std::string_view text);
bool ParseStringToBool(std::string_view text);
bool ParseIntToBool(int value);

}  // namespace vorn::GameUtilities

namespace vorn::GameExtension {

/// Like ParseStringToDictionary, but silent about a broken text.
JsonMap TryToDictionary(std::string_view text);
JsonMap ToDictionary(std::string_view text);
JsonList ToListDictionary(std::string_view text);
/// The items' text forms, one to a line.
std::string PrintArray(const JsonList& items);

}  // namespace vorn::GameExtension
