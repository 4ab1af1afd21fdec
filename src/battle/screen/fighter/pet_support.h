#pragma once

#include "battle/screen/fighter/skill_basic.h"
#include "engine/render/sprite.h"
#include "engine/scene/input.h"

namespace vorn {

class Text;

/// The small card of a pet, which line-ups, lobbies and profiles list. Its template "PetSupport" is 64 units square.
class PetSupport : public SkillBasic, public PointerHandler, public InertTaps {
 public:
  void InitData(int newPetId, int newStar, int newLevel, int newSkin, JsonMap newEquip = {});
  /// A used card is dark, carries the marker and ignores taps.
  void SetStageUse(bool used, const Sprite& marker = {});
  void ShowBoost() { showBoostBadge(true); }
  // Picture, level and stars.
  void GrayColor();
  void NormalColor();
  // Everything on the card.
  void GrayColor2();
  void NormalColor2();

  void OnPointerClick(const PointerEvent& event) override;
  /// A card that was given no action leaves its taps to what holds it, as a team's card does that shows its leader.
  void AdjustDrawing(DrawState& state) override;

  /// A card that only shows a pet, or a used one, has no tap action.
  std::string_view WhyTapInert() const override {
    return OnActionClick && !IsUse ? "" : "it shows a pet; pets are put in a place from the list or by a drag";
  }

  bool IsUse = false;
  Action<Ref<PetSupport>> OnActionClick;

 private:
  void loadPictures();

  Ref<Text> txtLevel;
  Ref<Image> rawImagePetIcon, rawImagePetIconFrame, imageStick;
  FIELDS(txtLevel, rawImagePetIcon, rawImagePetIconFrame, imageStick)
};

}  // namespace vorn
