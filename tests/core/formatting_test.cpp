/*
 * Pins down the exact text that the display helpers give for durations, numbers, names and dates,
 * together with text decoding, compression, version order and the element rules. Most cases are
 * pairs of actual and expected text handed to expectTexts, chosen where a format changes or an
 * input is negative, empty or broken.
 */
#include "core/utilities/formatting.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/constants/name_item_resource.h"
#include "core/utilities/device.h"
#include "core/utilities/elements.h"
#include "core/utilities/string_extension.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

using namespace GameUtilities;

void expectTexts(std::initializer_list<std::pair<std::string, std::string>> cases) {
  // A failure is reported at this line for all callers, so the two printed texts are what
  // identifies the case.
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Formatting, Durations) {
  // The largest unit shown is not split further: 3600 seconds is 60:00 and 360000 is 100:00:00. A
  // negative duration carries its sign in both parts.
  expectTexts({{ConvertSecondToMMSS(3600), "60:00"},
               {ConvertSecondToMMSS(-65), "-01:-05"},
               {ConvertSecondToHHMMSS(3725), "01:02:05"},
               {ConvertSecondToHHMMSS(360000), "100:00:00"},
               {ConverSecondToDays(86399), "23:59:59"},
               {ConverSecondToDays(86400), "1 day"},
               {ConvertSecondToFullDDHH(93600), "1 day 02 hour"},
               {ConvertSecondToFullHHMM(93900), "26 hour 05 min"},
               {ConvertSecondToFullMMSS(61), "1 min 01 sec"},
               {doubleDigitFormat(-5), "0-5"}});
}

TEST(Formatting, Numbers) {
  // Shortened numbers are cut, not rounded, and move to the next unit late: 1234567 is still
  // 1234k, and 12345678 is 12M. A float keeps seven significant digits, so 123456789 shows as
  // 123.456.800.
  expectTexts({{ShortCutNumber(99'999), "99999"},
               {ShortCutNumber(1'234'567), "1234k"},
               {ShortCutNumber(12'345'678), "12M"},
               {ShortCutNumber(1'234'567'890), "1234M"},
               {ShortCutNumber(12'345'678'901), "12B"},
               {ShortCutNumber(-123'456), "-123k"},
               {AddDotNumber(1'234'567), "1.234.567"},
               {AddDotNumber(123'456'789.0f), "123.456.800"},
               {AddDotNumber(998.5f), "999"},
               {AddDotNumber(-100'000), "-100.000"}});
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(TrimNumber(2.5f, 0), 2);
  EXPECT_EQ(TrimNumber(3.5f, 0), 4);
  EXPECT_EQ(TrimNumber(1.256f, 2), 1.26f);
  EXPECT_EQ(TrimNumber(7, -1), 0);
}

TEST(Formatting, TextIsHandledByCharacter) {
  // Positions count whole characters, not bytes, so the emoji is one of the four taken. Invisible
  // characters are stripped at the ends only; the one between a and b stays.
  expectTexts({{UppercaseWord("đất  lửa "), "Đất  Lửa "},
               {UppercaseFirst(""), ""},
               {StrikeThrough("9đ"), "9\u0336đ\u0336"},
               {Utf8::Substring("rồng😀!", 1, 4), "ồng😀"},
               {GameExtension::RemoveCharInvisible("\ufeffa\u200bb\u200b\ufeff"), "a\u200bb"},
               {GameExtension::ConvertByteToString("rồng😀"), "rồng😀"},
               // A broken sequence, one cut short, one too long and a lone surrogate each become a replacement.
               {GameExtension::ConvertByteToString("a\xff"
                                                   "b\xe1\xbb"),
                "a\ufffdb\ufffd\ufffd"},
               {GameExtension::ConvertByteToString("\xc0\xaf\xed\xa0\x80z"), "\ufffd\ufffd\ufffd\ufffd\ufffdz"},
               {UtilitiesLog::LogColor(0, 1, 0, 1, " +5"), "<color=#00FF00FF> +5</color>"}});
}

TEST(Formatting, GzipRoundTripsAndRefusesCutData) {
  const std::string text(100'000, 'z');
  const std::string zipped = StringExtension::Zip(text);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
  EXPECT_TRUE(StringExtension::UnZip(zipped) == text);
  EXPECT_THROW(StringExtension::UnZip(zipped.substr(0, zipped.size() / 2)), std::runtime_error);
}

TEST(Formatting, ServerTimesShowInTheDisplayZone) {
  constexpr double kFirstOfJuly = 181 * 86400;
  // TZ offsets count westward in POSIX, so ICT-7 is seven hours ahead of UTC. The CET entry
  // carries summer time rules, which are in force on 1 July.
  const std::pair<const char*, const char*> cases[] = {{"UTC0", "06:00"},
                                                       {"ICT-7", "07:00"},
                                                       {"IST-5:30", "07:30"},
                                                       {"NST3:30", "05:30"},
                                                       {"CET-1CEST,M3.5.0,M10.5.0/3", "08:00"}};
  for (const auto& [zone, expected] : cases) {
    setenv("TZ", zone, 1);
    EXPECT_EQ(UnixTimeStampToDateTime(kFirstOfJuly).ToString("yyyy-MM-dd HH:mm"),
              std::string("1970-07-01 ") + expected);
  }
  // TZ belongs to the whole process and would otherwise carry over into later tests.
  unsetenv("TZ");
  EXPECT_EQ(UnixTimeStampToDateTime(1e300).Year, 9999);
  EXPECT_FALSE(Compare2Date(DateTime::FromSeconds(86399), DateTime::FromSeconds(86400)));
}

TEST(Formatting, VersionsCompareByComponent) {
  EXPECT_EQ(CompareVerson("1.2", "1.2.0"), 0);
  EXPECT_EQ(CompareVerson("1.10", "1.9"), 1);
  EXPECT_EQ(CompareVerson("2", "2.0.1"), -1);
}

TEST(Elements, ExactlySixPairsCounter) {
  std::string pairs;
  for (const std::string attacker : {"f", "e", "t", "w", "l", "d", ""}) {
    for (const char* defender : {"f", "e", "t", "w", "l", "d", ""}) {
      if (CheckCounterBranch(attacker, defender)) pairs += attacker + defender + " ";
    }
  }
  // Fire-like cycles are spelled out in full: f, e, t and w each counter one other in a ring,
  // while l and d counter each other. The empty branch takes part in no pair.
  EXPECT_EQ(pairs, "fe et tw wf ld dl ");
  EXPECT_EQ(GetCounterBranch(""), "l");
}

TEST(Elements, NamesChangeAtTheirThresholds) {
  expectTexts({{GetNameSpriteEloIcon(1199), "eloIcon-elo_0001"},
               {GetNameSpriteEloIcon(1200), "eloIcon-elo_0002"},
               {GetNameSpriteEloIconPVP(8000), "eloIconPVP-elo_0019"},
               {GetNameSpriteFloorRank(50), "tower-rank_tower_0002"},
               {GetNameSpriteFloorRank(5000), "tower-rank_tower_0013"},
               {GetNameSpriteFloorRankHellGate(50, "g"), "g0001"},
               {GetNameSpriteFloorRankHellGate(51, "g"), "g0002"},
               {GetTypeRarityName(9), "Legend+"},
               {GetTypeRarityName(10), "N"},
               {NameItemResource::GetNameStoneByType("t"), "stone_0001"},
               {NameItemResource::GetNameStoneByType("legend"), "legend_stone"},
               {NameItemResource::GetNameStoneByEnumType(Enums::ItemType::StoneLegend), ""}});
}

}  // namespace
}  // namespace vorn
