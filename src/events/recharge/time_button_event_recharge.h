#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Text;
class TimerController;

/// The time left of an event, written on its tab or button. Hidden while no countdown runs.
class TimeButtonEventRecharge : public Component {
 public:
  /// Starts the countdown again from `timeRemain` seconds; `cb` runs when it reaches zero. Nothing runs for 0 or less.
  void InitTime(int timeRemain, Action<> cb = {});

 private:
  void onEnd();
  void stop();

  Ref<Text> txtTime;
  FIELDS(txtTime)

  Ref<TimerController> timerController;
  Action<> callBackEnd;
};

}  // namespace vorn
