/*
 * Compares the frames of a ten-spin's reveal with those of the same wheel at rest, and times the
 * wheel's opening. Each sample plays the whole scene in a process of its own and hands back three
 * figures. The test turns the last two into a ratio and reports the median opening apart.
 */
#include "app/main_game_controller.h"
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

/// The slowest frame while the wishing wheels open on the silver wheel, the median idle frame, and the median frame of
/// a ten-spin's reveal.
std::vector<double> wishingWheelFrames() {
  Game game;
  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("silver_coin", 9999); });
  FrameMeter meter(DrawEvery());
  game.Tap("VongQuay/Button");
  game.Settle();
  meter.Take();
  game.Tap("silver_wheel/btnGo");
  game.WaitFor("WishingWheelSilver/btnTurnTen");
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  // Frames from all the rounds are pooled, so each median is taken over single frames and a longer
  // reveal weighs more.
  std::vector<double> idle, revealing;
  for (int round = 0; round < Rounds(4); ++round) {
    game.Frames(60);
    const std::vector<double> still = meter.Take();
    idle.insert(idle.end(), still.begin(), still.end());
    game.Tap("WishingWheelSilver/btnTurnTen");
    game.WaitUntil([] { return MainGameController::Instance().WishingWheel->IsPanelShown(); });
    // Throws away the frames between the tap and the panel's showing, so only the reveal itself is
    // counted.
    meter.Take();
    game.WaitUntil([] { return MainGameController::Instance().WishingWheel->IsPanelDone(); });
    const std::vector<double> reveal = meter.Take();
    revealing.insert(revealing.end(), reveal.begin(), reveal.end());
    // The panel can be done while the wheel still spins, so the loop waits for both before it taps
    // OK.
    game.WaitUntil([] { return !MainGameController::Instance().WishingWheel->IsSpinning(); });
    game.Tap("btnOKSilver");
  }
  return {opening, Median(idle), Median(revealing)};
}

TEST(Bench, WishingWheel) {
  std::vector<double> openings;
  const std::vector<double> ratios = RepeatedRatios(Rounds(5), [&] {
    const std::vector<double> frames = InOwnProcess(wishingWheelFrames);
    openings.push_back(frames[0]);
    // Reveal over idle: 12 ms against 8 gives 1.5.
    return frames[2] / frames[1];
  });
  Report("wishing_wheel_open_ms", Median(openings));
  ReportRatio("wishing_wheel_reveal_vs_idle", ratios);
}

}  // namespace
}  // namespace vorn
