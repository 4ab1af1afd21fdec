/*
 * Declares the cards for a shared pet and a shared team, each filled by its own InitData.
 */
#pragma once

// The cards on which a player shows a pet or a team.

#include <vector>

#include "social/chat/chat_info.h"

namespace vorn {

class PetView;

class ChatNotifySharePet : public ChatInfo {
  void InitData(const RealtimeObject& record) override;
  Routine showSkillIcon(std::string name, Ref<Image> icon);

  Ref<Text> txtPetName, txtPower;
  // Entry i belongs to skill i + 1. The fill runs over this vector, so txtLevelSkills needs at
  // least as many entries.
  std::vector<Ref<Image>> rawImageSkills;
  std::vector<Ref<Text>> txtLevelSkills;
  Ref<PetView> petView;
  FIELDS(txtPetName, txtPower, rawImageSkills, txtLevelSkills, petView)
};

class ChatNotifyShareTeam : public ChatInfo {
  void InitData(const RealtimeObject& record) override;
  Ref<Node> addPet(const RealtimeObject& pet);
  Routine labelMainPet(Ref<Node> card);

  Ref<Text> txtMainPet, txtPower;
  // Holds the pet cards alone, since a fill clears it and counts its children against the limit.
  Ref<Node> transformPetView;
  FIELDS(txtMainPet, txtPower, transformPetView)
};

}  // namespace vorn
