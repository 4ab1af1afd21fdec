#pragma once

#include <vector>

#include "core/clamped.h"

namespace vorn {

class UserPet;
struct UserGuardian;

/// Whether the player can improve a pet or a guardian with what they hold: the rules behind the pet house's red dots.
/// A cost that the tables lack counts 0.
namespace PetReadiness {

inline constexpr int kGuardianPieces = 50;

/// The pieces from which the pet is combined.
ClampedInt PieceNeed(const UserPet& pet);
/// Not owned yet, and the pieces suffice.
bool CanCombine(const UserPet& pet);
/// The pet must evolve before it can gain another level.
bool CheckCanEvolve(const UserPet& pet);
/// The next level is affordable.
bool CheckEnoughMarterialUpgrade(const UserPet& pet);
/// The next step, a level or an evolve, is open and affordable.
bool checkNotifyUpgradePet(const UserPet& pet);
/// The pets of the first three teams, each once.
std::vector<int> getListPetInLineUp();
bool AnyPetToCombine();

bool checkCanEvolveGuardian(const UserGuardian& guardian);
/// The level of passive 1 to 4.
int getLevelSkillByID(const UserGuardian& guardian, int skill);
/// The next level is open and affordable.
bool CanLevelGuardian(const UserGuardian& guardian);
/// The same for any of its passives.
bool CanRaiseGuardianSkill(const UserGuardian& guardian);
/// Some guardian can be combined, levelled or have a skill raised.
bool AnyGuardianToImprove();

}  // namespace PetReadiness
}  // namespace vorn
