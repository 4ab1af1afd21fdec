/*
 * Turns times, amounts and text into what is shown to the player. Calendar dates are made by
 * adding a zone offset to the seconds and splitting the sum as if it were UTC, so a DateTime does
 * not know its zone. Longer durations build on the shorter formats. Text is cut by character
 * rather than by byte, which keeps letters outside ASCII whole.
 */
#include "core/utilities/formatting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/constants/language_key.h"
#include "core/hooks.h"
#include "core/number_text.h"
#include "core/utilities/text.h"
#include "engine/scene/clock.h"

namespace vorn {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
constexpr int kFirstTmYear = 1900;
// The years 1 to 9999.
constexpr int64_t kEarliestSecond = -62'135'596'800;
constexpr int64_t kLatestSecond = 253'402'300'799;

/// The device's wall clock at that instant, daylight saving included.
int64_t toLocalSeconds(time_t utc) {
  // localtime_r() need not read the zone settings by itself, so they are loaded first.
  tzset();
  tm local{};
  localtime_r(&utc, &local);
  return utc + local.tm_gmtoff;
}

int standardOffsetHours() {
  tzset();
  // `timezone` counts seconds west of UTC, without daylight saving, hence the minus: -25200 gives
  // 7. Part hours are cut off, so UTC+5:30 gives 5.
  return static_cast<int>(-timezone / kHour);
}

/// At least two digits, after the sign if there is one.
std::string twoDigits(int number) { return fmt::format("{:0{}}", number, number < 0 ? 3 : 2); }

std::string inTwoUnits(int large, const char* largeUnit, int small, const char* smallUnit) {
  return fmt::format("{} {} {} {}", large, Hooks::Localised(largeUnit), twoDigits(small), Hooks::Localised(smallUnit));
}

}  // namespace

DateTime DateTime::FromSeconds(int64_t seconds) {
  // Keeps the year within four digits and the value within what gmtime_r() can split.
  const time_t instant = std::clamp(seconds, kEarliestSecond, kLatestSecond);
  tm parts{};
  gmtime_r(&instant, &parts);
  return {parts.tm_year + kFirstTmYear,
          parts.tm_mon + 1,
          parts.tm_mday,
          parts.tm_hour,
          parts.tm_min,
          parts.tm_sec,
          parts.tm_wday};
}

int64_t DateTime::ToSeconds() const {
  tm parts{.tm_sec = Second,
           .tm_min = Minute,
           .tm_hour = Hour,
           .tm_mday = Day,
           .tm_mon = Month - 1,
           .tm_year = Year - kFirstTmYear};
  // Reads the fields as UTC, the reverse of FromSeconds(). Fields out of range carry over: 32
  // January becomes 1 February. The weekday is not used.
  return timegm(&parts);
}

DateTime DateTime::Now() { return FromSeconds(toLocalSeconds(GameUtilities::UnixTimeNow())); }

std::string DateTime::ToString(std::string_view pattern) const {
  const std::pair<std::string_view, int> fields[] = {{"yyyy", Year}, {"MM", Month},  {"dd", Day},
                                                     {"HH", Hour},   {"mm", Minute}, {"ss", Second}};
  std::string text(pattern);
  // The width is the length of the name, so month 3 becomes 03 under "MM". Case matters: "MM" is
  // the month, "mm" the minute. Inserted values are digits, which no later name can match.
  for (const auto& [name, value] : fields) text = Utf8::Replace(text, name, fmt::format("{:0{}}", value, name.size()));
  return text;
}

namespace GameUtilities {

int64_t UnixTimeNow() { return static_cast<int64_t>(Clock::UtcNow()); }

bool Compare2Date(const DateTime& date1, const DateTime& date2) {
  return date1.Year == date2.Year && date1.Month == date2.Month && date1.Day == date2.Day;
}

DateTime UnixTimeStampToDateTime(double unixTimeStamp) {
  // Bounded before the conversion to an integer, which is undefined for a double that does not
  // fit. NaN would pass through the clamp, so it is replaced by 0 first.
  const double stamp =
      std::isnan(unixTimeStamp) ? 0 : std::clamp<double>(unixTimeStamp, kEarliestSecond, kLatestSecond);
  const int deviceHours = standardOffsetHours();
  // A device whose standard offset is at least one hour shows UTC+7, others UTC+6. Below, the
  // device's whole hours are taken off again: at UTC+9 the stamp 0 is first 9:00, then 7:00.
  // Daylight saving and part hours stay in, so UTC+5:30 shows 7:30.
  const int displayHours = deviceHours >= 1 ? 7 : 6;
  return DateTime::FromSeconds(toLocalSeconds(static_cast<time_t>(std::floor(stamp))) +
                               (displayHours - deviceHours) * kHour);
}

std::string ConvertSecondToMMSS(int seconds) {
  // Minutes do not stop at 59: 3700 seconds give 61:40.
  return twoDigits(seconds / kMinute) + ":" + twoDigits(seconds % kMinute);
}

std::string ConvertSecondToHHMMSS(int seconds) {
  // Only what is left below an hour goes on to the shorter format. Hours run past 23, so 90000
  // seconds give 25:00:00.
  return twoDigits(seconds / kHour) + ":" + ConvertSecondToMMSS(seconds % kHour);
}

std::string ConverSecondToDays(int seconds) {
  // From 86400 seconds on only whole days are shown, so 100000 seconds count as 1 day.
  if (seconds < kDay) return ConvertSecondToHHMMSS(seconds);
  return fmt::format("{} {}", seconds / kDay, Hooks::Localised(LanguageKey::DAY));
}

std::string ConvertSecondToFullDDHH(int seconds) {
  // 93784 seconds show as 1 day and 02 hours; the minutes left over are dropped, not rounded.
  return inTwoUnits(seconds / kDay, LanguageKey::DAY, seconds % kDay / kHour, LanguageKey::HOUR);
}

std::string ConvertSecondToFullHHMM(int seconds) {
  return inTwoUnits(seconds / kHour, LanguageKey::HOUR, seconds % kHour / kMinute, LanguageKey::MINUTE);
}

std::string ConvertSecondToFullMMSS(int seconds) {
  return inTwoUnits(seconds / kMinute, LanguageKey::MINUTE, seconds % kMinute, LanguageKey::SECOND);
}

std::string doubleDigitFormat(int num) { return (num > 9 ? "" : "0") + std::to_string(num); }

std::string ShortCutNumber(int64_t value) {
  struct Unit {
    size_t minLength;
    size_t droppedDigits;
    char suffix;
  };
  // Largest unit first, since the first match wins. Digits are cut, not rounded: 99999 stays
  // whole, 123456 gives 123k, 1234567 gives 1234k and 12345678 gives 12M.
  constexpr Unit kUnits[] = {{11, 9, 'B'}, {8, 6, 'M'}, {6, 3, 'k'}};
  const std::string digits = std::to_string(value);
  for (const Unit& unit : kUnits) {
    if (digits.size() >= unit.minLength) return digits.substr(0, digits.size() - unit.droppedDigits) + unit.suffix;
  }
  return digits;
}

std::string AddDotNumber(float value) {
  constexpr int kGroup = 3;
  // Going through text keeps seven significant digits, about what a float can hold: 16777216 is
  // shown as 16.777.220.
  const double whole = std::round(ParseNumber<double>(fmt::format("{:.7g}", value)));
  std::string digits = fmt::format("{:.0f}", std::abs(whole));
  // Works from the right, so a new dot does not shift the places still to come, and stops before
  // the front: 123456 becomes 123.456. The sign is added afterwards and so never counts as a
  // digit.
  for (int dot = static_cast<int>(digits.size()) - kGroup; dot > 0; dot -= kGroup) digits.insert(dot, ".");
  return whole < 0 ? "-" + digits : digits;
}

float TrimNumber(float theNumber, float decPlaces) {
  // Written as a negation so that NaN is refused too.
  if (!(decPlaces >= 0)) return 0;
  const float scale = std::pow(10.0f, decPlaces);
  // A number too great to be scaled has no places to trim.
  if (!std::isfinite(theNumber * scale)) return theNumber;
  // In the default rounding mode halves go to the even neighbour: 2.5 with no places gives 2.
  return std::nearbyint(theNumber * scale) / scale;
}

std::string AppendColor(std::string_view msg, std::string_view hexColor) {
  return fmt::format("<color={}>{}</color>", hexColor, msg);
}

std::string UppercaseFirst(std::string_view text) {
  const std::string first = Utf8::Substring(text, 0, 1);
  // The rest starts after the original letter's bytes, because its upper case may take a different
  // number of them.
  return Utf8::ToUpper(first).append(text.substr(first.size()));
}

std::string UppercaseWord(std::string_view text) {
  std::vector<std::string> words = Utf8::Split(text, ' ');
  for (std::string& word : words) word = UppercaseFirst(word);
  return fmt::to_string(fmt::join(words, " "));
}

std::string StrikeThrough(std::string_view text) {
  constexpr char32_t kLongStroke = 0x336;
  std::string struck;
  while (!text.empty()) {
    Utf8::Append(struck, Utf8::TakeFirst(text));
    // The stroke is a combining character, drawn over the one before it, so it must follow each
    // character.
    Utf8::Append(struck, kLongStroke);
  }
  return struck;
}

// Text that is not a colour gives the clear one instead of an error.
Color HexToColor(std::string_view hex) { return Color::Parse(hex).value_or(Color::Clear()); }

std::string ParseIntArrayToString(const std::vector<int>& source) { return fmt::to_string(fmt::join(source, "_")); }

}  // namespace GameUtilities
}  // namespace vorn
