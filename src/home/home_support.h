#pragma once

#include <string>
#include <string_view>

#include "app/main_game_controller.h"
#include "core/game_static.h"
#include "core/json.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"

/// Small steps that the files of the home screen share.
namespace vorn::HomeSupport {

inline MainGameController& Router() { return MainGameController::Instance(); }

/// The router's operation as an action, which an equal one removes from a hook.
template <class Operation, class... Arguments>
Action<> Routed(Operation operation, Arguments... arguments) {
  return Bind(&Router(), operation, arguments...);
}

/// Empty while no town exists.
Ref<HomeController> Town();

int RequiredLevel(std::string_view module);
bool TutorialIsOver();
DateTime ServerDate();
/// Whether the player's setting holds a server time of today.
bool StampedToday(std::string_view setting);
void StampNow(std::string_view setting);
/// Keeps a request's answer for the rest of the day, with the time at which it came.
void CacheForToday(const std::string& path, const JsonMap& answer);
/// The record's "status".
Enums::StatusReceive StatusOf(const JsonMap& record);

/// A background request's callback: it goes on with the answer's "data" when the "code" is 1.
Action<const std::string&> WithData(Action<const JsonMap&> next);
/// The same for the command sent at once with it, which it sends `Waited()`: the command owns the overlay.
Action<const std::string&> WaitForData(Action<const JsonMap&> next);

/// Does nothing without a node.
void SetShown(const Ref<Node>& node, bool shown);
/// Does nothing without a countdown.
void StopTimer(Ref<TimerController>& timer);
/// Replaces the countdown with a new one under `parent`, which waits while that is hidden.
void StartTimer(Ref<TimerController>& timer, const Ref<Node>& parent, int seconds, Action<> end, Action<int> tick = {});

}  // namespace vorn::HomeSupport
