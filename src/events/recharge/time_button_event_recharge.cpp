/*
 * Shows the time left on an event button through a timer made for its node, then hides the label
 * and runs the caller's callback when time runs out.
 */
#include "events/recharge/time_button_event_recharge.h"

#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(TimeButtonEventRecharge)

void TimeButtonEventRecharge::InitTime(int timeRemain, Action<> cb) {
  callBackEnd = std::move(cb);
  if (txtTime) txtTime->SetActive(false);
  if (timeRemain <= 0 || !txtTime) return;
  txtTime->SetActive(true);
  stop();
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(
      timeRemain, [label = txtTime](int seconds) { label->SetText(GameUtilities::ConverSecondToDays(seconds)); },
      Bind(this, &TimeButtonEventRecharge::onEnd), GetNode()->ActiveInTree());
}

void TimeButtonEventRecharge::onEnd() {
  // Stopped before the callback, which may start a new countdown that a later stop would destroy.
  stop();
  txtTime->SetActive(false);
  callBackEnd();
}

void TimeButtonEventRecharge::stop() {
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
}

}  // namespace vorn
