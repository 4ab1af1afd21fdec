#pragma once

#include "battle/screen/fighter/skill_basic.h"
#include "engine/scene/input.h"

namespace vorn {

class Canvas;
class FadeGroup;
class PetSupport;
class Text;
class UserController;

/// A support pet's card in battle. The front card shows its big face; a tap brings a card to the front, which makes its
/// skill the one to go with the next swap.
class PetSupportExtra : public SkillBasic, public PointerHandler, public InertTaps {
 public:
  void InitData(const Ref<UserController>& fighter, int newPetId, int newStar, int newLevel, int newSkin,
                JsonMap newEquip);

  void CheckStatus() override;
  void UpdateCoolDown() override;
  int GetCooldown() const override { return coolDownSkill; }
  void ResetCooldown();

  void ShowGUIReady();
  void HideGUIReady();
  void ShowBoost();
  void SetCanvasGroupExtra(float alpha);
  void HidePetSupport();
  /// What the battle screen flips when the skill fires.
  Ref<Node> Container() const { return container; }

  void ActiveSkill();
  void OnPointerClick(const PointerEvent& event) override;
  /// Only the player's own cards answer a tap.
  std::string_view WhyTapInert() const override { return IsMe ? "" : "only the player's own cards answer a tap"; }

  /// Lifts the card above the tutorial's mask.
  void FocusTutorial();
  void UnFocusTutorial();

  // A card never fades: these two do nothing, and the first never calls back.
  void ActionFade(float from, float to, const Action<>& onComplete = {}) {}
  void SetAlpha(float alpha) {}

  bool IsMe = true;
  // Set by the support panel and by the tutorial; the card itself calls neither.
  Action<> OnClickSupportInTurn;
  Action<Ref<PetSupportExtra>> OnClickActiveInTutorial;

 private:
  void pickSkill();
  void loadBigFace();
  void showFace(bool big);
  bool isUsable() const;

  Ref<Text> txtTextLevel, txtTurn, txtTurn2;
  Ref<Image> imagePetExtra, imagePetFrameExtra;
  Ref<Node> effectFocus, effectTurn, effectTurn2, transformReady, container;
  Ref<FadeGroup> canvasGroupExtra;
  Ref<PetSupport> petSupport;
  FIELDS(txtTextLevel, txtTurn, txtTurn2, imagePetExtra, imagePetFrameExtra, effectFocus, effectTurn, effectTurn2,
         transformReady, container, canvasGroupExtra, petSupport)

  Ref<UserController> userController;
  Ref<Canvas> canvas;
  int cost = 0;
  int coolDownSkill = 0;
  bool canUse = false;
  bool isReady = false;
  bool isBoosted = false;
};

}  // namespace vorn
