#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/hooks.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "tests/support/game.h"
#include "ui/rewards/answer_balances.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {
namespace {

// A reveal hands a spin's gems to the player only as it shows them, while the server's balance has counted them since
// the spin: a spend answered meanwhile leaves the held gems out, and once the reveals are done the player's gems are
// the server's.
TEST(AnswerBalances, GemsThatARevealHoldsStayOutOfTheBalanceUntilShown) {
  struct Case {
    const char* what;
    std::vector<int> held;  // by each reveal
  };
  const Case cases[] = {{"nothing held", {}}, {"a reveal holds gems", {50}}, {"two reveals hold gems", {50, 7}}};
  Game game;
  const Ref<Node> shown = game.Show(R"(<Canvas>
    <Node name="A" component="GiftReveal"/><Node name="B" component="GiftReveal"/></Canvas>)");
  const std::vector<Ref<GiftReveal>> reveals{shown->Find("A")->Get<GiftReveal>(), shown->Find("B")->Get<GiftReveal>()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t gems = UserInfo::Gem.Value();
    int64_t held = 0;
    for (size_t i = 0; i < c.held.size(); ++i) {
      reveals[i]->Hold({{{{"gem", c.held[i]}}, 1}, {{{"gold", 5}}, 2}}, "test");
      held += c.held[i];
    }
    ASSERT_EQ(UserInfo::Gem, gems) << "nothing handed out yet";
    AnswerBalances::Take({{"gem", gems + held - 30}}, 0, "test");
    EXPECT_EQ(UserInfo::Gem, gems - 30);
    for (const Ref<GiftReveal>& reveal : reveals) reveal->Finish();
    EXPECT_EQ(UserInfo::Gem, gems + held - 30) << "the server's balance once all is shown";
  }
}

// The server keeps each holding within its width, so a balance beyond it can only come of a garbled answer: the
// answer is refused once, and no holding that it names changes, however many it names.
TEST(AnswerBalances, ABalanceBeyondItsWidthSetsNoneOfThem) {
  struct Case {
    const char* balances;
    int gem, fire;
    int64_t gold;
    size_t refusals;
  };
  const Case cases[] = {
      {R"({"gem":12,"gold":40,"stones":{"f":3}})", 12, 3, 40, 0},
      {R"({"gem":3000000000,"gold":40,"stones":{"f":3}})", 9, 1, 7, 1},
      {R"({"gem":-3000000000})", 9, 1, 7, 1},
      {R"({"gem":12,"stones":{"f":3000000000}})", 9, 1, 7, 1},
      {R"({"gem":12,"gold":-9223372036854775808,"club_coin":3000000000})", 9, 1, 7, 1},
  };
  Game game;
  std::vector<std::string> reports;
  const auto wiredReport = Hooks::InsertLogError;
  Hooks::InsertLogError = [&](const std::string& report) { reports.push_back(report); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balances);
    reports.clear();
    UserInfo::Gem = 9;
    UserInfo::Gold = 7;
    for (const Shared<UserStone>& stone : UserInfo::UserStones) {
      if (stone->TypeStone == "f") stone->Quantiy = 1;
    }
    AnswerBalances::Take(GameUtilities::ParseStringToDictionary(c.balances), 0, "test");
    EXPECT_EQ(std::tuple(UserInfo::Gem.Value(), GameUtilities::GetUserStoneByType("f"), UserInfo::Gold.Value()),
              std::tuple(c.gem, c.fire, c.gold));
    EXPECT_EQ(reports.size(), c.refusals);
    while (!game.AlertText().empty()) game.ConfirmAlert();
  }
  Hooks::InsertLogError = wiredReport;
}

// Answers may come in another order than the server gave them: a holding keeps the balance of the answer that the
// server numbered last, while a holding that only the earlier one names still takes it.
TEST(AnswerBalances, AnAnswerNumberedBeforeTheLastLeavesWhatTheLastSet) {
  Game game;
  AnswerBalances::Take({{"gem", 10}}, 1006, "test");
  AnswerBalances::Take({{"gem", 20}, {"gold", 40}}, 1005, "test");
  EXPECT_EQ(std::tuple(UserInfo::Gem.Value(), UserInfo::Gold.Value()), std::tuple(10, int64_t{40}));
  AnswerBalances::Take({{"gem", 30}}, 1007, "test");
  EXPECT_EQ(UserInfo::Gem, 30);
}

}  // namespace
}  // namespace vorn
