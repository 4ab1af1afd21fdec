#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// Counts seconds toward a target, and catches up on those that passed while the application was minimised.
class CounterHelper : public Component {
 public:
  int CounterValue = 0;

  void AddEventListeners(const Action<int>& tick, const Action<int>& reset);
  /// With `justFinal`, several wraps in one tick are reported as one.
  void StartTimer(bool countUp, int start, int goal, bool loop, bool justFinal);
  void GoToMinimize();
  void GoToMaximize();

 private:
  Routine count();
  void tick();

  Action<int> HandleTimeTick, HandleTimeReset;
  double lastMinimize = 0;
  bool increase = false;
  bool isLoop = false;
  int target = 0;
  bool justReceiveFinal = false;
  RoutineHandle enumerator;
};

}  // namespace vorn
