#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "pets/house/pet_data.h"

namespace vorn {

class Image;
class Sprite;
class StarSprite;
class Text;

/// A pet's tile in the awakening screen's list and in its material picker. Tiles are borrowed from the screen's pool.
class PetItemAwaken : public Component {
 public:
  static constexpr int kNoCount = -1;

  static Ref<PetItemAwaken> Borrow(const Ref<Node>& container);
  /// Empties the list.
  static void GiveBack(std::vector<Ref<PetItemAwaken>>& tiles);

  /// Without enough stars the picture is grey and taps are refused.
  void InitData(const PetData& pet, int count, bool enoughStar);
  /// Greys the whole tile.
  void ShowNotOwned();
  void AddEventClickItem(Action<int> action) { OnClickItemAction = std::move(action); }
  /// Shows the shortcut button.
  void AddEventGoAwaken(Action<int> action);
  void OnClickItemNotEffect() { OnClickItemAction(petId); }
  void ShowNotify(bool on) { transNotify->SetActive(on); }
  void SetTypePiece(const Sprite& badge);
  void OnVisibleButtonSelected(bool on);
  void UpdateAfterAwaken();

  int petId = 0;

 private:
  void OnClickItem();
  void OnClickAwaken() { OnClickAwakenAction(petId); }
  Routine setImage(int rarity);

  Ref<Image> imgIcon, rawImageItemFramePet, transAlert, branchIcon;
  Ref<Node> btnAwaken, transNotify;
  Ref<Text> txtLevel;
  Ref<StarSprite> starSprite;
  FIELDS(imgIcon, rawImageItemFramePet, transAlert, branchIcon, btnAwaken, transNotify, txtLevel, starSprite)
  OPERATIONS(OnClickItem, OnClickAwaken)

  Action<int> OnClickItemAction, OnClickAwakenAction;
  bool IsEnoughStar = true;
};

}  // namespace vorn
