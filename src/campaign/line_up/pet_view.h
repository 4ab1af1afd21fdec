#pragma once

#include "core/json.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class IconSetEquip;
class Image;
class PetSupportSlot;
class StarSprite;
class Text;

/// The large card of a pet. In a team's place it can be dragged, and a tap takes it out; other screens only show it.
/// The kit's `<PetCard>` is 110 x 140.
class PetView : public Component, public PointerHandler, public DragHandler {
 public:
  void ShowPetView(int petId, int level, int star, const JsonMap& equip);
  void HideButtonInfo();
  void SetPetViewToTop() { GetNode()->SetAsLastSibling(); }

  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  int CurrentPetId = 0;
  int IndexTeam = -1;
  /// Its team is locked, so it does not follow a drag.
  bool IsLock = false;
  bool AllowDrag = true;
  /// Empty for a card that is only shown.
  Ref<PetSupportSlot> petSupportSlot;
  /// Gets the card and `CustomData` on a tap.
  Action<Ref<PetView>, JsonMap> OnActionClick;
  JsonMap CustomData;

 private:
  void OnCreate() override;
  void loadPictures(int rarity);
  void openUpgrade();
  void updateNewInfoPet();

  Ref<Image> rawImagePetIcon, rawImagePetFrame, branchIcon;
  Ref<Text> txtLevel;
  Ref<StarSprite> starSprite;
  Ref<Button> btnOpenUpgrade;
  Ref<IconSetEquip> iconSetEquip;
  FIELDS(rawImagePetIcon, rawImagePetFrame, branchIcon, txtLevel, starSprite, btnOpenUpgrade, AllowDrag)
  OPTIONAL_FIELDS(iconSetEquip)

  bool isDrag = false;
  int lastId = 0;  // the pet whose pictures are loaded
};

}  // namespace vorn
