#pragma once

#include <functional>

#include "engine/base/action.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "net/outages.h"

namespace vorn {

class Component;
class SmartFoxBasic;

/// A fight that a lobby has asked its realtime server for, from the confirmed line-up until its battle launches. The
/// waiting overlay covers the lobby and its line-up all that while: a pet's detail opened from the line-up would switch
/// the lobby off, and with it the connection that the battle is about to take over. A fight that brings no battle
/// within its patience is given up, and stays given up: the server is told that it will not be played, so that it
/// voids the battle and gives back its price, and a battle or a step of the fight that comes after is withdrawn in the
/// same way rather than launched. An outage told while it is awaited, by whichever request, ends it so too: the
/// player has been told already, and the alert's OK reloads the game. What the fight sent over HTTP belongs to the
/// outage that the lobby tells of as it gives up, which withdraws it.
///
///     void Lobby::onLineUpChosen() { fight.Begin(*this, Bind(this, &Lobby::onFightLost)); ...send the fight... }
///     void Lobby::onClientLoadAsset(const RealtimeObject& push) { fight.Launch(connection, [&] { ...launch... }); }
///     void Lobby::onFightLost() { if (fight.GiveUp(connection)) ...tell the player... }
class FightWait {
 public:
  /// How long a fight may go without its battle, in real seconds.
  static constexpr float kPatience = 15;

  /// Holds the waiting overlay up, and starts the patience over; `lost` runs when it runs out first. The overlay is
  /// held until the wait ends, however it ends: the launch, the give-up, the patience run out, an outage told, or the
  /// lobby switched off.
  void Begin(Component& lobby, Action<> lost);
  /// The fight's battle has come over the connection: `launch` runs, and the battle takes the window. A battle
  /// that comes after the give-up is withdrawn instead. One that no fight asked for, such as one to watch, launches.
  void Launch(const Ref<SmartFoxBasic>& connection, const std::function<void()>& launch);
  /// Whether a step between the ask and the battle, such as the answer of a start, may go on: only while the fight is
  /// awaited. One that comes after the give-up is withdrawn.
  bool GoesOn(const Ref<SmartFoxBasic>& connection);
  /// The fight will not come: its overlay goes down, and the server is told over the connection. False when no fight
  /// was awaited.
  bool GiveUp(const Ref<SmartFoxBasic>& connection);
  /// The lobby asks to watch a battle, which comes as its own would: a fight given up before has been withdrawn.
  void Watch();

 private:
  enum class State { Idle, Awaited, GivenUp };

  /// An awaited fight within an outage told since its ask is given up.
  void endIfTold();

  State state = State::Idle;
  RoutineHandle patience;
  Outages::Mark asked;
};

}  // namespace vorn
