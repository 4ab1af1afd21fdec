#include "app/main_game_controller.h"
#include "bench/measuring.h"
#include "engine/render/full_frames.h"
#include "events/minigames/earth_wheel_controller.h"
#include "events/minigames/slot_machine_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// The median frame with the earth wheel at rest, and while it turns.
std::vector<double> earthWheelFrames() {
  // Both frames are drawn whole: otherwise an idle frame draws nothing and any motion is infinitely dearer.
  DrawEveryFrameInFull(true);
  Game game;
  game.Tap("ButtonEarthWheel");
  game.WaitFor("EarthWheelLayout/btnTurnTen");
  game.Wait(1s);
  FrameMeter meter;
  game.Wait(3s);
  const double idle = Median(meter.Take());
  game.Tap("btnTurnFree");
  game.WaitUntil([] { return MainGameController::Instance().EarthWheel->IsRunningWheel(); });
  meter.Take();
  game.Wait(3s);
  return {idle, Median(meter.Take())};
}

TEST(Bench, EarthWheel) {
  std::vector<double> idle, turning;
  const std::vector<double> ratios = RepeatedRatios(Rounds(7), [&] {
    const std::vector<double> frames = InOwnProcess(earthWheelFrames);
    idle.push_back(frames[0]);
    turning.push_back(frames[1]);
    return frames[1] / frames[0];
  });
  ReportRatio(
      "earth_wheel_turning_vs_idle", ratios,
      fmt::format("every frame drawn in full; idle {:.2f} ms, turning {:.2f} ms", Median(idle), Median(turning)));
}

/// The median frame of the slot machine at rest, and while its reels roll.
std::vector<double> slotMachineFrames() {
  // Both frames are drawn whole: otherwise an idle frame draws nothing and any motion is infinitely dearer.
  DrawEveryFrameInFull(true);
  Game game;
  game.Tap("ButtonSlotMachine");
  game.WaitFor("SlotMachineLayout/btnRollTen");
  game.Wait(1s);
  FrameMeter meter;
  game.Wait(3s);
  const double idle = Median(meter.Take());
  game.Tap("btnRollTen");
  game.WaitUntil([] { return MainGameController::Instance().SlotMachine->IsRunning(); });
  meter.Take();
  game.Wait(1s);
  return {idle, Median(meter.Take())};
}

TEST(Bench, SlotMachine) {
  std::vector<double> idle, rolling;
  const std::vector<double> ratios = RepeatedRatios(Rounds(7), [&] {
    const std::vector<double> frames = InOwnProcess(slotMachineFrames);
    idle.push_back(frames[0]);
    rolling.push_back(frames[1]);
    return frames[1] / frames[0];
  });
  ReportRatio(
      "slot_machine_rolling_vs_idle", ratios,
      fmt::format("every frame drawn in full; idle {:.2f} ms, rolling {:.2f} ms", Median(idle), Median(rolling)));
}

}  // namespace
}  // namespace vorn
