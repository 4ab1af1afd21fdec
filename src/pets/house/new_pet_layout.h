#pragma once

#include <vector>

#include "app/basic_module.h"
#include "engine/base/shared.h"

namespace vorn {

class Button;
class Camera;
class FadeGroup;
class Image;
class RarityImage;
class Text;
class UserPet;

/// The reveal of a pet that has just been combined: its card drops in and bursts, and the pet appears.
class NewPetLayout : public BasicModule {
 public:
  /// The player must have a record of the pet.
  void OnShow(int idPet);
  /// Refused until the pet has appeared.
  void OnClose();
  /// Slots count from 0.
  void OnClickShowSkill(int skillSlot);

  Ref<Node> TransformClose() const;
  /// Empty on an overlay canvas, whose positions are screen pixels already.
  Ref<Camera> ModuleCamera() const;

  // Each runs once: when the reveal closes, and when the card bursts.
  Action<> callBackClose, callBackLoadComplete;

 private:
  void OnCreate() override;
  void resetShow();
  void dropCard();
  void burstCard();
  void createPet();
  void showInfoPet();

  Ref<Node> transPetContainer, spriteSheetHelperEffect;
  Ref<RarityImage> Rarity;
  Ref<Button> btnClose;
  Ref<FadeGroup> canvasGroup, canvasGroupRarity, canvasGroupInfo;
  Ref<Image> imgBranch, imgResist, imageCard, imageCardFrame;
  Ref<Text> txtName, txtForge, txtHp, txtDamage, txtShield, txtResist;
  std::vector<Ref<Image>> listRawImgSkill;
  std::vector<Ref<Node>> transSkills;
  FIELDS(transPetContainer, spriteSheetHelperEffect, Rarity, btnClose, canvasGroup, canvasGroupRarity, canvasGroupInfo,
         imgBranch, imgResist, imageCard, imageCardFrame, txtName, txtForge, txtHp, txtDamage, txtShield, txtResist,
         listRawImgSkill, transSkills)
  OPERATIONS(OnClickShowSkill)

  bool checkPetComplete = false;
  int curIDPet = 0;
  Shared<UserPet> uPet;
};

}  // namespace vorn
