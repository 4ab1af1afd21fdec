/*
 * Declares the card for one pet that can be picked. A caller sets `OnSelect` and calls `InitData`,
 * which keeps the pet's record and model for the drawing steps, and a tap then passes the id back.
 */
#pragma once

#include <vector>

#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class FadeGroup;
class Image;
class RarityImage;
class StarSprite;
class Text;
class UserPet;
struct PetModel;

/// A pet that choose pieces can become: its card, stars, element, piece type, and the pieces held of it.
class BagSelectGiftItem : public Component {
 public:
  /// Gets `ID` when tapped.
  Action<int> OnSelect;

  void InitData(int petId, bool selected);
  void onClickSelectItem();

  int ID = 0;

 private:
  // Disabling the card drops the handler and `InitData` does not restore it, so it has to be set
  // again before the card is reused.
  void OnDisable() override { OnSelect.Clear(); }
  void setImagePet();
  void initAvatarPet(const Sprite& picture);
  void updateInfo(const UserPet& pet);
  void setStar(int star);
  void setBranch();
  Sprite getBranchIcon() const;
  void setTypePiece();
  Sprite getImagePiece() const;
  Sprite getSpritePiece(int type) const;
  static int getQuantityPieceNeed(int type, int star);
  void setActiveButton();
  void showQuantityPiece(int held, int needed);
  void SetStatusUI();
  void greyIfUnavailable(const Ref<Image>& image);
  static Shared<UserPet> getNewPet(const Shared<PetModel>& model);

  Ref<Image> imgPet, imgPetFrame, sprBranch, sprIconPiece;
  Ref<FadeGroup> cgParentImagePet;
  Ref<StarSprite> starSprite;
  Ref<RarityImage> rarity;
  Ref<Node> transInfoPiece, transBoosted;
  Ref<Text> txtQuantity;
  // Indexed by piece type minus one, so the order of the sprites matters.
  std::vector<Sprite> typePieceSprites;
  FIELDS(imgPet, imgPetFrame, sprBranch, sprIconPiece, cgParentImagePet, starSprite, rarity, transInfoPiece,
         transBoosted, txtQuantity, typePieceSprites)
  OPERATIONS(onClickSelectItem)

  int petId = 0;
  // Either flag alone keeps the card in full colour.
  bool isSelected = false;
  bool isOwned = false;
  // Set by `InitData` even for a pet the player has no record of.
  Shared<UserPet> userPet;
  Shared<PetModel> modelPet;
};

}  // namespace vorn
