#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorn {

class Game;
class FrameMeter;

/// How often a meter draws: every frame when measuring; otherwise one in a thousand, since drawing is slow under the
/// sanitizers and a brief run only shows that it still works.
int DrawEvery();

/// Scrolls the list at that path to and fro, two notches each way and five frames a notch, and gives the median frame
/// since the meter was last taken.
double MedianScrollFrame(Game& game, FrameMeter& meter, const std::string& list);

/// The figures of a list that should cost no more with 500 rows than with 50. `frames(rows)` measures one screen with
/// that many rows, in a process of its own, and gives {the slowest frame of its opening, its median scrolling frame}.
/// Reports "<name>_500_vs_50", the ratio of the scrolling frames, and "<name>_500_open_ms".
void ReportListOf500(const std::string& name, const std::function<std::vector<double>(int rows)>& frames);

}  // namespace vorn
