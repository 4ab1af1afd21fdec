#include "bench/list_frames.h"

#include "bench/measuring.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {

int DrawEvery() { return IsMeasuring() ? 1 : 1000; }

// Two notches each way stay within what the shortest list of a comparison travels, the bag's fifty cards in six lines
// of nine, so that both sides of a ratio move on every notch: a list that stops at its end draws nothing new, and its
// frames would seem cheaper for that alone.
constexpr int kNotchesEachWay = 2;

double MedianScrollFrame(Game& game, FrameMeter& meter, const std::string& list) {
  for (int turn = 0; turn < Rounds(20); ++turn) {
    game.Scroll(list, turn % (2 * kNotchesEachWay) < kNotchesEachWay ? -1 : 1);
    game.Frames(5);
  }
  return Median(meter.Take());
}

void ReportListOf500(const std::string& name, const std::function<std::vector<double>(int rows)>& frames) {
  std::vector<double> openings;
  const std::vector<double> ratios = RepeatedRatios(Rounds(7), [&] {
    const std::vector<double> few = InOwnProcess([&] { return frames(50); });
    const std::vector<double> many = InOwnProcess([&] { return frames(500); });
    openings.push_back(many[0]);
    return many[1] / few[1];
  });
  ReportRatio(name + "_500_vs_50", ratios);
  Report(name + "_500_open_ms", Median(openings));
}

}  // namespace vorn
