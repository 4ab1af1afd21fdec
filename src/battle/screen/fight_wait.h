#pragma once

#include "engine/base/action.h"
#include "engine/scene/routine.h"

namespace vorn {

class Component;

/// A fight that a lobby has asked its realtime server for, from the confirmed line-up until its battle launches. The
/// waiting overlay covers the lobby and its line-up all that while: a pet's detail opened from the line-up would switch
/// the lobby off, and with it the connection that the battle is about to take over. A fight that brings no battle
/// within its patience is given up.
///
///     void Lobby::onLineUpChosen() { fight.Begin(*this, Bind(this, &Lobby::onFightLost)); ...send the fight... }
///     void Lobby::onClientLoadAsset(const RealtimeObject& push) { fight.Launched(); ...launch the battle... }
///     void Lobby::onFightLost() { if (fight.GiveUp()) ...tell the player... }
class FightWait {
 public:
  /// How long a fight may go without its battle, in real seconds.
  static constexpr float kPatience = 15;

  /// Shows the waiting overlay, and starts the patience over; `lost` runs when it runs out first.
  void Begin(Component& lobby, Action<> lost);
  /// The battle is launching, and the launch takes the overlay down.
  void Launched();
  /// The fight will not come: takes the overlay down. False when no fight was awaited.
  bool GiveUp();
  bool IsAwaited() const { return awaited; }

 private:
  bool awaited = false;
  RoutineHandle patience;
};

}  // namespace vorn
