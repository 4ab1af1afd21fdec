#pragma once

#include <optional>
#include <string>

#include "engine/base/action.h"
#include "engine/scene/node.h"

namespace vorn {

class Component;
class Text;
class TimerController;

// What the mini-game windows share around their games.

/// The seconds left of a running event by the schedule; nothing when the schedule does not hold it.
std::optional<int> EventSecondsLeft(const std::string& eventKey);
/// Counts down in the window: `write` at once and every second, `end` at zero. The timer is made on first use.
void RunEventCountdown(Ref<TimerController>& timer, const Ref<Node>& window, int seconds, Action<int> write,
                       Action<> end);
/// Shows the time left of a running event in `txtTime` as "ends_in", with the line that holds it, and counts it down
/// in the window. Nothing while the schedule gives the event no time left.
void ShowEventEndsIn(Component& window, Ref<TimerController>& timer, const std::string& eventKey,
                     const Ref<Text>& txtTime, Action<> end);
/// The alert that the event is over; its OK runs `close` and asks the server for the running events again.
void ShowEventExpired(Action<> close);
/// The back bar over a window: its back button runs `close`, and its help button `help` when there is one. Nothing
/// while the home bundle is not loaded.
void ShowEventBackBar(Component& window, Action<> close, Action<> help = {});
/// The top bar over a window: buying gold or gems leaves the window by `leave`, and the buy-gold popup's close gives
/// the bar back to the window by `reRegister`.
void ShowEventTopBar(Action<> leave, Action<> reRegister);

/// Closes a window: it leaves the back stack, fires its one-shot `OnClose`, forgets its `OnComplete` and hides.
template <class Window>
void CloseEventWindow(Window& window) {
  window.RemoveBasicModule();
  Window::OnClose.Take()();
  Window::OnComplete.Clear();
  window.SetActive(false);
}

}  // namespace vorn
