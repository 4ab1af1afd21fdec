#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace vorn {

/// A wall-clock date and time.
struct DateTime {
  int Year = 1, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0;
  /// 0 is Sunday.
  int DayOfWeek = 1;

  /// From and to the seconds since this clock read 1970-01-01 00:00.
  static DateTime FromSeconds(int64_t seconds);
  int64_t ToSeconds() const;
  /// The device's local time.
  static DateTime Now();

  /// Replaces yyyy, MM, dd, HH, mm and ss in the pattern.
  std::string ToString(std::string_view pattern) const;
};

namespace GameUtilities {

int64_t UnixTimeNow();
/// Whether both fall on the same calendar day.
bool Compare2Date(const DateTime& date1, const DateTime& date2);
/// The stamp in the game's display zone: UTC+7 on a device east of UTC, else UTC+6.
DateTime UnixTimeStampToDateTime(double unixTimeStamp);

std::string ConvertSecondToMMSS(int seconds);
std::string ConvertSecondToHHMMSS(int seconds);
/// Whole days, or HH:MM:SS under one day.
std::string ConverSecondToDays(int seconds);
std::string ConvertSecondToFullDDHH(int seconds);
std::string ConvertSecondToFullHHMM(int seconds);
std::string ConvertSecondToFullMMSS(int seconds);
/// Takes a second off a countdown whose start came from an answer, and may be any number, and says whether time is
/// left. It stops at 0, never below.
inline bool TickDown(int& seconds) {
  seconds = seconds > 0 ? seconds - 1 : 0;
  return seconds > 0;
}
std::string doubleDigitFormat(int num);

/// 123456 gives "123k"; digits are cut, not rounded.
std::string ShortCutNumber(int64_t value);
/// 1234567 gives "1.234.567"; only seven digits are significant.
std::string AddDotNumber(float value);
/// Rounds half to even.
float TrimNumber(float theNumber, float decPlaces);

/// `hexColor` includes its "#".
std::string AppendColor(std::string_view msg, std::string_view hexColor);
std::string UppercaseFirst(std::string_view text);
std::string UppercaseWord(std::string_view text);
std::string StrikeThrough(std::string_view text);
/// All four channels are 0 when the text is no HTML colour.
Color HexToColor(std::string_view hex);
std::string ParseIntArrayToString(const std::vector<int>& source);

}  // namespace GameUtilities
}  // namespace vorn
