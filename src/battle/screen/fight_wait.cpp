#include "battle/screen/fight_wait.h"

#include <utility>

#include "boot/loading_controller.h"
#include "engine/scene/component.h"

namespace vorn {
namespace {

Routine loseAfter(float seconds, Action<> lost) {
  co_await RealSeconds(seconds);
  lost();
}

}  // namespace

void FightWait::Begin(Component& lobby, Action<> lost) {
  LoadingController::Instance().ShowWaiting();
  awaited = true;
  patience.Stop();
  patience = lobby.StartRoutine(loseAfter(kPatience, std::move(lost)));
}

void FightWait::Launched() {
  awaited = false;
  patience.Stop();
}

bool FightWait::GiveUp() {
  patience.Stop();
  if (!std::exchange(awaited, false)) return false;
  LoadingController::Instance().HideWaiting();
  return true;
}

}  // namespace vorn
