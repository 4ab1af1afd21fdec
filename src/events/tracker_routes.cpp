// The launcher's operations that fetch the prize rush and wait for it.

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/whole_numbers.h"
#include "events/prize_rush_helper.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"

namespace vorn {
namespace {

constexpr int kNotStartedYet = -2;
constexpr int kSecondsAfterStart = 5;

// The first type that counts decides, so the order of the tests is the priority: with both fame
// coins and gems, the fame icon wins. When none counts, the gem icon is used.
const char* prizeRushIcon() {
  if (PrizeRushHelper::Counts(PrizeRushHelper::TYPE_FAME_COIN)) return "btnPrizeRush_fame";
  if (PrizeRushHelper::Counts(PrizeRushHelper::TYPE_SUMMON_BALL)) return "btnPrizeRush_summon";
  if (PrizeRushHelper::Counts(PrizeRushHelper::TYPE_GEM)) return "btnPrizeRush_gem";
  return PrizeRushHelper::Counts(PrizeRushHelper::TYPE_GOLD_COIN) ? "btnPrizeRush_wheel" : "btnPrizeRush_gem";
}

// An existing timer is started again, so a repeated answer does not leave two waits running.
void askAgainIn(const Ref<Dev2Module>& launcher, int seconds) {
  if (!launcher->timerPrizeRush) launcher->timerPrizeRush = GameUtilities::CreateTimer(launcher->GetNode());
  launcher->timerPrizeRush->InitTimer(seconds, {}, Bind(launcher, [launcher] {
                                        // The field is emptied before the timer is destroyed, so a
                                        // further wait creates a new timer.
                                        std::exchange(launcher->timerPrizeRush, {})->DestroyTimer();
                                        launcher->InitPrizeRush();
                                      }));
}

void onPrizeRushAnswer(const Ref<Dev2Module>& launcher, const std::string& result) {
  // Lowered before the code is read, so a failed answer also ends the wait in onShowPrizeRush.
  PrizeRushHelper::IsLoading = false;
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    PrizeRushHelper::InitData(answer.GetDictionary("data"));
    HomeNotices::ShowPrizeRushButton(prizeRushIcon());
  } else if (answer.GetInt("code") == kNotStartedYet) {
    HomeNotices::HidePrizeRushButton();
    // With 60 seconds to the start, the launcher asks again after 65.
    askAgainIn(launcher, (answer.GetInt("time_start") + kSecondsAfterStart).Value());
  }
}

/// The overlay stays up while the rush's first answer is on its way, and comes down with `wait` however it ends.
Routine onShowPrizeRush(WaitHold wait) {
  while (!PrizeRushHelper::IsInit && PrizeRushHelper::IsLoading) co_await NextFrame();
  // The wait also ends when loading stops without data; then no window opens.
  if (PrizeRushHelper::IsInit) OpenPrizeRushWindow();
}

}  // namespace

void Dev2Module::InitPrizeRush() {
  // IsLoading must be up before the request goes out, because onShowPrizeRush waits only while it
  // is set.
  PrizeRushHelper::IsFirstInit = PrizeRushHelper::IsLoading = true;
  ServiceHelper::Instance().OnGetDataPrizeRush(
      Bind(this, [this](const std::string& result) { onPrizeRushAnswer(this, result); }));
}

void Dev2Module::ShowPrizeRush() { StartRoutine(onShowPrizeRush(WaitHold::Show())); }

void Dev2Module::UpdateNotifyEventPrizeRush() {
  HomeNotices::DispatchNotify(Enums::RedDotNotify::PrizeRush, PrizeRushHelper::CheckNotify(), true);
}

SCREEN_ROUTE(PrizeRush, PrizeRushController, [] { MainGameController::Instance().dev2Module->ShowPrizeRush(); })

}  // namespace vorn
