/*
 * Follows a store purchase from the payment to the credited gems, with the sandbox checking
 * receipts. buy takes the route of a screen, while topUpMessage sends a receipt directly to see
 * the server's verdict on repeated or altered ones. The last two tests split a purchase over two
 * runs of the game to show that it is credited once, whether the top-up was refused or its answer
 * was lost.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "net/http/service_helper.h"
#include "platform/desktop/desktop_platform.h"
#include "shop/store_purchase.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using testing::HasSubstr;

constexpr const char* kTopUp = UrlConstant::VORN_VERIFY_IAP;

/// Buys as a screen does, and gives the credited product, or "failed".
std::string buy(Game& game, const std::string& key) {
  // Stays "nothing" if neither callback is called, which tells a silent purchase from a failed
  // one.
  std::string told = "nothing";
  StorePurchase::Buy(
      key, [&told](const std::string& result) { told = StorePurchase::CreditedKey(result); },
      [&told](const std::string&) { told = "failed"; });
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  return told;
}

std::string topUpMessage(Game& game, const std::string& receipt) {
  std::string message;
  ServiceHelper::Instance().ValidIAPAppStore(
      [&message](const std::string& answer) {
        const JsonMap envelope = JsonValue::Parse(answer).AsMap();
        message = envelope.GetInt("code") == 1 ? "credited" : envelope.GetString("msg");
      },
      receipt);
  game.Settle();
  return message;
}

TEST(StorePurchase, TheServerCreditsEachTransactionOnceAndOnlyItsOwnProducts) {
  Game game;
  const int64_t gems = game.Sandbox().Count("gem");
  EXPECT_EQ(buy(game, "p2"), "p2");
  EXPECT_EQ(game.Sandbox().Count("gem"), gems + 600) << "the first purchase of a pack doubles it";
  EXPECT_EQ(buy(game, "p2"), "p2");
  // The second purchase of the same pack brings 315 where the first brought 600.
  EXPECT_EQ(game.Sandbox().Count("gem"), gems + 600 + 315);

  const std::string receipt = game.Requests().Last(kTopUp).GetString("receipt");
  EXPECT_EQ(topUpMessage(game, receipt), "OrderId Exists");
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string other = receipt;
    // Replaces the first match only. The text must occur in the receipt, since replace throws when
    // find has found nothing.
    other.replace(other.find(from), from.size(), to);
    return topUpMessage(game, other);
  };
  EXPECT_EQ(changed("test-", "other-"), "credited") << "the test store's receipts are taken on trust";
  EXPECT_EQ(changed("\"test\"", "\"play\""), "invalid_receipt");
  EXPECT_EQ(changed("orbalix.p2", "other.p2"), "invalid_product");
  EXPECT_EQ(changed(".p2", ".p77"), "product_not_sold");
  EXPECT_EQ(topUpMessage(game, "not a receipt"), "invalid_receipt");
  EXPECT_EQ(game.Sandbox().Count("gem"), gems + 600 + 315 + 315) << "only the new transaction id was credited";
  EXPECT_EQ(buy(game, "p91"), "failed");
}

TEST(StorePurchase, APurchaseThatTheTopUpRefusedIsCreditedOnceAtTheNextStart) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  game.PlayEarlierRun([&] {
    game.RunToHome();
    game.Network().Refuse(kTopUp);
    EXPECT_EQ(buy(game, "p3"), "failed");
  });
  // Read after the earlier run, whose top-up was refused, so the whole 1360 must come from this
  // start.
  const int64_t gems = game.Sandbox().Count("gem");
  game.RunToHome();
  game.WaitUntil([&] { return game.Services().Store().Pending().empty(); });
  game.Settle();
  EXPECT_EQ(game.Sandbox().Count("gem"), gems + 1360);
  EXPECT_EQ(game.Requests().Count(kTopUp), 1);
  game.ExpectStockMatchesServer();
}

TEST(StorePurchase, APurchaseWhoseAnswerDidNotArriveIsNotCreditedAgain) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  // Read before the earlier run, unlike in the test above: the server credits the 120 gems during
  // that run, and the next start may not add them again.
  const int64_t gems = game.Sandbox().Count("gem");
  game.PlayEarlierRun([&] {
    game.RunToHome();
    // The edit runs when the server has already answered, so the kill falls between the credit and
    // the client's learning of it. It ends the process that calls it, which is why this has to
    // happen inside PlayEarlierRun.
    game.Network().Edit(kTopUp, [](const JsonMap&) { kill(getpid(), SIGKILL); });
    StorePurchase::Buy("p1", {});
    game.Settle();
  });
  EXPECT_EQ(game.Sandbox().Count("gem"), gems + 120);
  game.RunToHome();
  game.WaitUntil([&] { return game.Services().Store().Pending().empty(); });
  game.Settle();
  EXPECT_EQ(game.Sandbox().Count("gem"), gems + 120);
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
