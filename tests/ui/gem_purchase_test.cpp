#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "core/player/user_info.h"
#include "tests/support/game.h"
#include "ui/popups/gem_purchase.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {
namespace {

// A reveal hands a spin's gems to the player only as it shows them, while the server's balance has counted them since
// the spin. A purchase answered meanwhile must still cost what it cost, and once the reveals are done the player's gems
// must be the server's.
TEST(GemPurchase, ChargesWhatThePurchaseCostWhileRevealsHoldGems) {
  struct Case {
    const char* what;
    std::optional<int64_t> price;  // known to the order
    int64_t cost;                  // what the server took
    std::vector<int> held;         // by each reveal
    bool balanceSent = true;
    int64_t charged;
  };
  const Case cases[] = {
      {"unknown price, nothing held", {}, 30, {}, true, 30},
      {"unknown price, a reveal holds gems", {}, 30, {50}, true, 30},
      {"unknown price, two reveals hold gems", {}, 30, {50, 7}, true, 30},
      {"known price, a reveal holds gems", 30, 30, {50}, true, 30},
      {"a free order", 0, 0, {50}, true, 0},
      {"unknown price and no balance", {}, 30, {50}, false, 0},
      {"known price and no balance", 30, 30, {}, false, 30},
  };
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
    ASSERT_EQ(GiftReveal::GemsHeld(), held);
    ASSERT_EQ(UserInfo::Gem, gems) << "nothing handed out yet";
    const JsonMap data = JsonMap::New();
    if (c.balanceSent) data.Set("gem", gems + held - c.cost);

    const auto charge = [&](const std::string&) { GemPurchase::Charge(data, "test", "item"); };
    if (c.price) {
      GemPurchase::Priced(*c.price, charge)("");
    } else {
      charge("");
    }
    EXPECT_EQ(UserInfo::Gem, gems - c.charged);
    for (const Ref<GiftReveal>& reveal : reveals) reveal->Finish();
    EXPECT_EQ(GiftReveal::GemsHeld(), 0);
    if (c.balanceSent) EXPECT_EQ(UserInfo::Gem, gems + held - c.cost) << "the server's balance once all is shown";
  }
}

// A balance below nothing can only come of a garbled answer: it is refused, and charges nothing rather than the
// difference narrowed to an int.
TEST(GemPurchase, AGarbledBalanceChargesNothing) {
  Game game;
  std::vector<std::string> reports;
  const auto wiredReport = Hooks::InsertLogError;
  Hooks::InsertLogError = [&](const std::string& report) { reports.push_back(report); };
  UserInfo::Gem = 2'000'000'000;
  GemPurchase::Charge(JsonMap{{"gem", int64_t{-3'000'000'000}}}, "test", "item");
  EXPECT_EQ(UserInfo::Gem, 2'000'000'000);
  EXPECT_THAT(reports, testing::ElementsAre(testing::HasSubstr("below nothing")));
  Hooks::InsertLogError = wiredReport;
  game.ConfirmAlert();
}

TEST(GemPurchase, APriceHoldsOnlyForTheAnswerOfItsOwnOrder) {
  Game game;
  const int64_t gems = UserInfo::Gem.Value();
  const JsonMap data{{"gem", gems - 4}};
  std::optional<int64_t> inside;
  GemPurchase::Priced(9, [&](const std::string&) { inside = GemPurchase::Cost(data); })("");
  EXPECT_EQ(inside, 9);
  EXPECT_EQ(GemPurchase::Cost(data), 4) << "a later answer is charged by the balance";
}

}  // namespace
}  // namespace vorn
