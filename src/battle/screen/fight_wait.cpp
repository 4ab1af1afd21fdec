#include "battle/screen/fight_wait.h"

#include <utility>

#include "core/constants/server_command.h"
#include "engine/scene/component.h"
#include "net/realtime/smart_fox_basic.h"
#include "net/wait_hold.h"

namespace vorn {
namespace {

/// The fight's patience, which holds the waiting overlay while it runs: it is stopped at every end of the wait, and
/// with the lobby when that is switched off, and the overlay goes down with it.
Routine loseAfter(float seconds, Action<> lost, WaitHold overlay) {
  co_await RealSeconds(seconds);
  overlay.Release();
  lost();
}

/// Leaving a battle before it has begun is, to the server, not playing it: the battle is voided and its price comes
/// back, whether it has opened yet or was only bought.
void withdraw(const Ref<SmartFoxBasic>& connection) {
  if (connection) connection->HandleClientRequest(ServerCommand::EXIT_GAME);
}

}  // namespace

void FightWait::Begin(Component& lobby, Action<> lost) {
  // Shown before the patience that it replaces lets go of its own, so that a fight sent again is one showing.
  WaitHold overlay = WaitHold::Show();
  state = State::Awaited;
  asked = {};
  patience.Stop();
  patience = lobby.StartRoutine(loseAfter(kPatience, std::move(lost), std::move(overlay)));
}

void FightWait::endIfTold() {
  if (state != State::Awaited || !asked.Passed()) return;
  state = State::GivenUp;
  patience.Stop();
}

void FightWait::Launch(const Ref<SmartFoxBasic>& connection, const std::function<void()>& launch) {
  endIfTold();
  if (state == State::GivenUp) return withdraw(connection);
  state = State::Idle;
  patience.Stop();
  launch();
}

bool FightWait::GoesOn(const Ref<SmartFoxBasic>& connection) {
  endIfTold();
  if (state == State::GivenUp) withdraw(connection);
  return state == State::Awaited;
}

bool FightWait::GiveUp(const Ref<SmartFoxBasic>& connection) {
  patience.Stop();
  if (state != State::Awaited) return false;
  state = State::GivenUp;
  withdraw(connection);
  return true;
}

void FightWait::Watch() {
  if (state == State::GivenUp) state = State::Idle;
}

}  // namespace vorn
