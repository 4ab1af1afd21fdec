/*
 * Answers small questions about the player and the server's day, and wraps the request callbacks
 * and countdowns of the home screen. Dates come from server times through one conversion, so a
 * stamp saved by StampNow and the day read by ServerDate compare on equal terms. The request
 * wrappers parse the raw text before the caller's action sees it. StartTimer goes through
 * StopTimer, so a field's old countdown is gone before its new one begins.
 */
#include "home/home_support.h"

#include <algorithm>
#include <limits>

#include "boot/loading_controller.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"

namespace vorn::HomeSupport {
namespace {

DateTime dateOf(ClampedLong serverTime) {
  return GameUtilities::UnixTimeStampToDateTime(static_cast<double>(serverTime));
}

}  // namespace

Ref<HomeController> Town() {
  const Ref<MainGameController> router = MainGameController::FindInstance();
  return router ? router->homeController.Get() : nullptr;
}

int RequiredLevel(std::string_view module) { return GameConfig::RequireLevel().GetInt(module).Value(); }

bool TutorialIsOver() { return TutorialState::STEP_TUTORIAL == -1; }

DateTime ServerDate() { return dateOf(ClampedLong(GameStatic::SERVER_TIME)); }

bool StampedToday(std::string_view setting) {
  const std::string stamp = GameUtilities::GetStringPref(setting, "", true);
  return !stamp.empty() && GameUtilities::Compare2Date(dateOf(GameUtilities::ParseStringToLong(stamp)), ServerDate());
}

void StampNow(std::string_view setting) {
  GameUtilities::SaveDataPref(setting, std::to_string(GameStatic::SERVER_TIME), true);
}

// The time is written into the caller's own map, so time_login appears there as well as in the
// cache.
void CacheForToday(const std::string& path, const JsonMap& answer) {
  answer.Set("time_login", GameStatic::SERVER_TIME);
  GameStatic::GameCacheData[path] = {ServerDate().Day, ServerDate().Month, answer};
}

Enums::StatusReceive StatusOf(const JsonMap& record) {
  return static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(record.GetString("status")));
}

// With another code next does not run at all, so no cleanup may depend on it.
Action<const std::string&> WithData(Action<const JsonMap&> next) {
  return [next](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") == 1) next(answer.GetDictionary("data"));
  };
}

Action<const std::string&> WaitForData(Action<const JsonMap&> next) {
  ServiceHelper::Instance().Waited();
  return WithData(std::move(next));
}

void SetShown(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void StopTimer(Ref<TimerController>& timer) {
  // The field is emptied before the timer is destroyed, so it does not point at one that is being
  // torn down.
  if (const Ref<TimerController> running = std::exchange(timer, nullptr)) running->DestroyTimer();
}

void StartTimer(Ref<TimerController>& timer, const Ref<Node>& parent, int seconds, Action<> end, Action<int> tick) {
  StopTimer(timer);
  timer = GameUtilities::CreateTimer(parent);
  // A countdown that has ended would end once more each time that it is shown again.
  Action<> finish = [ended = timer] { ended->DestroyTimer(); };
  // finish destroys the timer that it captured, not whatever the field holds, and then runs end,
  // which may put a new countdown into that same field.
  timer->InitTimer(seconds, std::move(tick), finish += end, parent->ActiveInTree());
}

}  // namespace vorn::HomeSupport
