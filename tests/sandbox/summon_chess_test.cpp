#include <gtest/gtest.h>

#include <climits>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

// The pieces that a board holds are summed as wide as the wallet keeps its counts, so a board that has reached the end
// of an int is still told and judged by its true total.
TEST(SandboxSummonChess, ABoardPastTheWidthOfAnIntIsCountedWhole) {
  SandboxProcess sandbox;
  SandboxCaller caller{sandbox};
  caller.LogIn();
  sandbox.PatchAccount([](const JsonMap& account) {
    if (!account.GetDictionary("features")) account.Set("features", JsonMap::New());
    const JsonMap board{{"pawn_black", INT_MAX}, {"pawn_white", INT_MAX}, {"king_white", 2}};
    account.GetDictionary("features").Set("summon_chess", JsonMap{{"chess_man", board}});
  });
  const JsonMap info = caller.Get(UrlConstant::GET_DATA_SUMMON_CHESS).GetDictionary("data");
  EXPECT_EQ(info.GetLong("total_chess_man"), int64_t{INT_MAX} * 2 + 2);
  EXPECT_EQ(info.GetDictionary("white_enough_gift").GetString("status"), "claim");
  EXPECT_EQ(info.GetDictionary("progress_bonus").GetDictionary("32").GetString("status"), "claim");
}

}  // namespace
}  // namespace vorn
