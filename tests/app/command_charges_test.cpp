// Whatever command spends, the player's holdings follow the server: with every price of the server moved behind the
// client's back, each command that the sandbox declares to spend is sent through the client's own request path with
// the example declared beside it, and the holdings are the server's after each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_game_controller.h"
#include "core/json.h"
#include "core/player/gift_counters.h"
#include "core/realtime_object.h"
#include "core/utilities/parsing.h"
#include "net/http/service_helper.h"
#include "tests/support/game.h"
#include "tests/support/lobby_preparations.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

/// Every counter that the bag's answer carries, which the sandbox's account holds as well.
std::vector<std::string> carriedCounters() {
  std::vector<std::string> kinds;
  for (const GiftCounter& row : GiftCounters()) {
    if (row.bag == Bag::Carries) kinds.emplace_back(row.kind);
  }
  return kinds;
}

/// The answer that the command's callback heard, once it has come.
std::string sendThroughTheClient(Game& game, const RealtimeObject& command) {
  std::string heard;
  const ServiceHelper::Answer callback = [&heard](const std::string& answer) { heard = answer; };
  ServiceHelper::Instance().SendCommand(callback, command.GetString("path"),
                                        GameExtension::TryToDictionary(command.GetString("fields")),
                                        command.GetBool("signed"), command.GetBool("enciphered"));
  game.Settle();
  return heard;
}

int failures() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

TEST(SpendingCommands, EachChargesThroughItsExampleAndLeavesTheHoldingsTheServers) {
  Game game(Account::Veteran);
  // The weekend's seasons run, so that what only they sell is charged too.
  MoveToSaturdayEvening(game);
  game.Sandbox().Order({{"op", "price_cut"}, {"less", 1}});
  const std::vector<std::string> counters = carriedCounters();
  const RealtimeArray commands = game.Sandbox().Order({{"op", "spending_commands"}}).GetArray("commands");
  ASSERT_FALSE(commands.IsNullOrEmpty());
  for (const RealtimeObject& command : commands.Objects()) {
    SCOPED_TRACE(command.GetString("path"));
    // One without an example says why beside its declaration; the battles' starts among them are charged in the
    // sweeps of the lobbies and of the paying modes.
    if (!command.GetString("without").empty()) continue;
    if (const JsonMap prepare = GameExtension::TryToDictionary(command.GetString("prepare")); !prepare.IsNullOrEmpty())
      game.Sandbox().Order(RealtimeObject::FromJson(prepare));
    const int failuresBefore = failures();
    const JsonMap answer = GameExtension::TryToDictionary(sendThroughTheClient(game, command));
    EXPECT_EQ(answer.GetInt("code"), 1) << "the example was refused: " << answer.GetString("msg");
    EXPECT_FALSE(answer.GetDictionary("balances").IsNullOrEmpty()) << "the example reached no charge";
    // What the command's screen would then add of the gifts that its answer shows, each in a form of its own.
    GiftManager::AddGifts(JsonValue::Parse(game.Sandbox().Order({{"op", "granted"}}).GetString("json")).AsMap(), "",
                          "");
    game.ExpectStockMatchesServer(counters);
    // The next command starts from the server's holdings, whatever this one left.
    if (failures() > failuresBefore) {
      MainGameController::Instance().ReloadGame();
      game.RunToHome();
    }
  }
}

}  // namespace
}  // namespace vorn
