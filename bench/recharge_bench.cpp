#include "app/main_game_controller.h"
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "core/game_static.h"
#include "events/event_accummulate_helper.h"
#include "events/recharge/event_recharge_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

/// The gem points' ladder as the tracker holds it, with that many milestones of 100 points each.
void fillLadder(int milestones) {
  const Shared<EventAccummulateHelper::DataAccummulate> record = EventAccummulateHelper::AccummulateRechargeGem;
  Ladder ladder;
  for (int i = 1; i <= milestones; ++i) {
    ladder.Milestones.push_back({.Id = i * 100,
                                 .Status = i <= 3 ? Enums::StatusReceive::Claim : Enums::StatusReceive::None,
                                 .Gift = JsonMap{{"gold", 1000 * i}, {"gem", 10}}});
  }
  record->ListDataAccum = ladder;
  record->CurPointAccum = ClampedInt(300);
}

/// The slowest frame while the tab opens, and the median one while its list scrolls to and fro.
std::vector<double> accumulationFrames(int milestones) {
  Game game;
  game.Settle();
  fillLadder(milestones);
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  MainGameController::Instance().ShowEventRecharge(EventRechargeController::TAB_ACCUMULATE_RECHARGE_GEM, {});
  game.WaitFor("EventAccumulateRechargeLayout/transContainerItem");
  game.Settle();
  game.Frames(3);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "EventAccumulateRechargeLayout/transContainerItem")};
}

TEST(Bench, AccumulationTab) { ReportListOf500("accumulation", accumulationFrames); }

}  // namespace
}  // namespace vorn
