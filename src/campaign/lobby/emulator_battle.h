#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class PetController;
class PoolGamePlayController;

/// The lobby's decorative fight: one of the player's pets and one of the map's bosses trade blows, and whoever is
/// knocked out is replaced. Nothing is computed, sent or stored.
class EmulatorBattle : public Component {
 public:
  /// Does nothing while a fight is on, or when a side has nobody to send.
  void ShowBattle(std::vector<int> petIds, std::vector<int> bossIds, const Ref<PoolGamePlayController>& pool);
  void DestroyBattle();

 private:
  struct Side {
    bool isBoss = false;
    std::vector<int> candidates;
    int id = 0;
    int skin = 1;
    Ref<PetController> model;
  };

  void drawFighter(Side& side);
  void bringOnFighters();
  void buildModel(Side& side);
  void startBeat() { StartRoutine(beat()); }
  Routine beat();
  void replace(Side& side);
  void strike(const Side& attacker, const Side& defender);
  void showItemDrop();
  void dropItem(Vec2 position, float facing);

  Side pet;
  Side boss{.isBoss = true};
  /// Whose blow is next: 0 for the pet, 1 for the boss. It carries over to the next fight.
  int turnBattle = 0;
  bool allowAction = true;
  /// Tells a load that comes too late from one of the current fight.
  int fight = 0;
  Ref<PoolGamePlayController> poolGamePlay;
};

}  // namespace vorn
