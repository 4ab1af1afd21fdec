#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "campaign/lobby/explore_drops.h"

namespace vorn {
namespace {

JsonMap stageOf(const std::string& kind, const JsonMap& range) {
  return JsonMap{{"box", JsonMap{{"random", JsonList{JsonMap{{"rand", JsonMap{{kind, range}}}}}}}}};
}

// A drop range from the stage's table names the grades that end at its best; one at the far ends of an int names only
// the grades that there are, and as many as there are, rather than wrap or count to the end of the int.
TEST(Explore, DropRangesAtTheEndsOfAnIntNameOnlyRealGrades) {
  struct Case {
    const char* kind;
    int best;
    int back;
    int count;
    int first;
    int last;
  };
  const Case cases[] = {
      {"equip", INT_MAX, 1, 0, 0, 0},         {"equip", INT_MAX, INT_MAX, 6 * 99, 101, 699},
      {"equip", 3, INT_MAX, 6 * 3, 101, 603}, {"equip", INT_MIN, 1, 0, 0, 0},
      {"equip", 5, INT_MIN, 0, 0, 0},         {"piece_general", INT_MAX, 1, 0, 0, 0},
      {"piece_general", 4, INT_MAX, 4, 1, 4}, {"piece_general", INT_MIN, INT_MAX, 0, 0, 0},
  };
  for (const Case& drop : cases) {
    const std::string key = drop.kind == std::string("equip") ? "level" : "type";
    const JsonMap drops = convertDataGift(stageOf(drop.kind, JsonMap{{key, drop.best}, {"back", drop.back}}));
    const std::string label = fmt::format("{} {} back {}", drop.kind, drop.best, drop.back);
    if (drop.kind == std::string("equip")) {
      const JsonMap equips = drops.GetDictionary("equip");
      ASSERT_EQ(equips.Count(), drop.count) << label;
      if (drop.count > 0) {
        EXPECT_TRUE(equips.ContainsKey(std::to_string(drop.first))) << label;
        EXPECT_TRUE(equips.ContainsKey(std::to_string(drop.last))) << label;
      }
    } else {
      const JsonList pieces = drops.GetList("piece_general");
      ASSERT_EQ(pieces.Count(), drop.count) << label;
      if (drop.count > 0) {
        EXPECT_EQ(pieces.Maps().front().GetInt("type"), drop.first) << label;
        EXPECT_EQ(pieces.Maps().back().GetInt("type"), drop.last) << label;
      }
    }
  }
}

}  // namespace
}  // namespace vorn
