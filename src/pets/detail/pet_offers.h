#pragma once

// What the player's stock could improve on a pet. The tabs and their red dots both ask here.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/shared.h"

namespace vorn {

class UserPet;
struct UserEquip;

/// The six equipment slots, in the order in which they are checked and worn.
inline constexpr std::array kSlotsInWearOrder = {1, 2, 3, 5, 4, 6};

/// The player's stacks for a slot. One without a type record belongs to none.
std::vector<Shared<UserEquip>> getListEquipByType(int slot);
/// 0 for an empty slot.
int getEquipIdWearing(const UserPet& pet, int slot);
/// The highest id with a free unit above the worn one, or else the worn one; 0 when the player has no such stack.
int getTheBestItemByType(const UserPet& pet, int slot);
bool HasBetterEquip(const UserPet& pet, int slot);

/// Pets of a lower type gain no stars.
inline constexpr int kFirstTypeThatAwakens = 3;
/// Pets of a lower type have no runes.
inline constexpr int kFirstTypeWithRunes = 5;
/// Runes open at the player level of this module.
inline constexpr const char* kRuneModule = "altar";
/// Whether the rune's next level is open and affordable.
bool CanRaiseRune(const UserPet& pet, std::string_view kind);
bool CanRaiseAnyRune(const UserPet& pet);

/// What the next level of a skill or of an element soul asks. All is 0 when there is no such level.
struct SkillPrice {
  static SkillPrice Of(int slot, int level);

  int petLevel = 0;
  int gold = 0;
};

struct SoulPrice {
  static SoulPrice Of(int level);

  bool exists = false;
  int points = 0;
  int gold = 0;
  int elixir = 0;
};

/// "3/5", with the points in red while they are short.
std::string SoulPointsText(int points, int needed);

}  // namespace vorn
