#include "app/main_game_controller.h"
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"
#include "tests/support/network/period_records.h"

namespace vorn {
namespace {

/// The fire branch made that long, with the player halfway up it.
void lengthenFireBranch(Game& game, int floors) {
  game.Network().Edit(UrlConstant::CONFIG_ACIENT_TREASURE_VER_2, [floors](const JsonMap& answer) {
    std::vector<JsonValue>& rows = answer.GetList("data").Items();
    const JsonMap first = rows.front().AsMap().Clone();
    std::erase_if(rows, [](const JsonValue& row) { return row.AsMap().GetString("branch") == "f"; });
    for (int node = 1; node <= floors; ++node) rows.push_back(first.Clone().Set("branch", "f").Set("node", node));
  });
  game.Network().Edit(UrlConstant::GET_INFO_ACIENT_TREASURE_V2, [floors](const JsonMap& answer) {
    answer.GetDictionary("data").GetDictionary("node").Set("f", floors / 2);
  });
}

/// The slowest frame while the floor list opens, and the median one while it scrolls to and fro.
std::vector<double> treasureFloorFrames(int floors) {
  Game game(Account::Veteran, [floors](Game& game) { lengthenFireBranch(game, floors); });
  MainGameController::Instance().ShowAcientTreasure();
  game.WaitUntil([] { return MainGameController::Instance().acientTreasureController.IsOpen(); });
  game.Settle();
  game.Wait(1s);
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  MainGameController::Instance().acientTreasureController->initInfoBranch();
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "optimizeScrollView")};
}

TEST(Bench, TreasureFloors) { ReportListOf500("treasure_floors", treasureFloorFrames); }

/// A season with one locked team, and a leaderboard of that many rows.
void hellGateWithRanking(Game& game, int rows) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    SetPeriodRecord(account, "hell_gate",
                    JsonMap{{"floor", 3},
                            {"status", 1},
                            {"boss_id", 1002},
                            {"teams", JsonMap{{"line_up_1", JsonMap{{"main", JsonMap{{"pet_id", 5001}}}}}}},
                            {"items", JsonMap::New()}});
  });
  const JsonList tops = JsonList::New();
  for (int row = 0; row < rows; ++row) {
    tops.Add(
        JsonMap{{"full_name", "Climber " + std::to_string(row)}, {"club_name", "Emberfall"}, {"floor", 600 - row}});
  }
  game.Network().Replace(ServerCommand::GET_TOP_HELL_GATE, JsonMap{{"tops", tops}});
}

/// The slowest frame while the leaderboard opens, and the median one while it scrolls to and fro.
std::vector<double> hellGateRankingFrames(int rows) {
  Game game(Account::Veteran, [rows](Game& game) { hellGateWithRanking(game, rows); });
  MainGameController::Instance().ShowHellGate();
  game.WaitFor("btnTop");
  game.Settle();
  game.Wait(1s);
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  game.Tap("btnTop");
  game.Settle();
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "RankingList")};
}

TEST(Bench, HellGateRanking) { ReportListOf500("hell_gate_ranking", hellGateRankingFrames); }

}  // namespace
}  // namespace vorn
