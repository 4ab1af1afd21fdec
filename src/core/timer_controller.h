#pragma once

#include <optional>

#include "core/singleton.h"
#include "engine/scene/component.h"

namespace vorn {

/// A countdown in real seconds. While hidden it stands still, and when shown again it subtracts the time that passed;
/// one that has ended then reports 0 and ends once more.
class TimerController : public Component {
 public:
  /// Reports the remaining seconds at once and then every second, never less than 0. Without `isActive` it only starts
  /// when it is next shown.
  void InitTimer(int remainTime, Action<int> timeTick, Action<> end = {}, bool isActive = true);
  /// Goes back to the start value, without a report or a restart.
  void ResetTime() { timer = maxTime; }
  /// Stops counting until it is next shown or started.
  void destroyRunner() { enumerator.Stop(); }
  void DestroyTimer();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void report();
  void restart();
  Routine countDown();

  Action<> handleEnd;
  Action<int> handleTimetick;
  int timer = 0;
  int maxTime = 0;
  RoutineHandle enumerator;
  std::optional<double> timePause;  // the device's clock when counting stopped
};

class TimerManager : public Singleton<TimerManager> {};

namespace GameUtilities {

/// A countdown on a new child of `parent`, so that it pauses and goes with it.
Ref<TimerController> CreateTimer(const Ref<Node>& parent);

// Routines for the caller to start. They wait one frame, or `delay` seconds of scaled time.
Routine DelayFunction(Action<> callback);
Routine DelayFunction(Routine callback);
Routine DelayFunction(float delay, Action<> callback);
Routine DelayFunction(float delay, Action<bool> callback, bool param);

}  // namespace GameUtilities

namespace GameExtension {

// Both run on the component's routines: the action is dropped if its node is, or becomes, inactive.
void Wait(const Ref<Component>& component, float delay, Action<> action);
/// After the end of that many frames; at once for none.
void WaitEndFrame(const Ref<Component>& component, Action<> action, int frames = 1);

}  // namespace GameExtension
}  // namespace vorn
