#pragma once

#include <vector>

#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class FadeGroup;
class IconSetEquip;
class Image;
class RarityImage;
class StarSprite;
class Text;
class UserPet;

/// One pet's card in the pet house.
class PetHouseItem : public Component {
 public:
  // The pet house's own: a combine button was pressed, and a card has been filled.
  static inline Action<int> OnSummonPet;
  static inline Action<PetHouseItem&, const UserPet&> OnComplete;
  /// Runs once, at the next tap on a card that the tutorial lets through.
  static inline Action<Ref<PetHouseItem>> OnActionClick;

  /// Shows the player's current record of that pet, or the entry itself when there is none.
  void InitData(const Shared<UserPet>& entry);
  /// Only the level and the stars.
  void RefreshUIFrame();
  void RefreshUISummon() { InitData(oPet); }
  void ShowNotifyUpgrade(bool isShow);

  Ref<Node> TransformSummon() const;
  Ref<Node> TransformImagePet() const;

  int petId = 0;

 private:
  void OnCreate() override;
  void readRecord();
  void loadPictures();
  void showMarks();
  void initAvatarPet(const Sprite& portrait);
  void showLevelAndStars();
  void setActiveButton();
  void onUpgradePetClick();
  void onSummonPetClick();

  Ref<Button> btnUpgradePet, btnSummon;
  Ref<Image> imgPet, imgPetFrame, sprBranch, sprIconPiece;
  Ref<FadeGroup> cgParentImagePet;
  Ref<RarityImage> rarity;
  Ref<Text> txtLevel, txtQuantity;
  Ref<StarSprite> starSprite;
  Ref<IconSetEquip> iconSetEquip;
  Ref<Node> transInfoPiece, transAlertCanSummon, transNotifyUpgrade, transNotifyRedUpgrade, transBoosted;
  std::vector<Sprite> typePieceSprites;
  FIELDS(btnUpgradePet, btnSummon, imgPet, imgPetFrame, sprBranch, sprIconPiece, cgParentImagePet, rarity, txtLevel,
         txtQuantity, starSprite, iconSetEquip, transInfoPiece, transAlertCanSummon, transNotifyUpgrade,
         transNotifyRedUpgrade, transBoosted, typePieceSprites)

  Shared<UserPet> oPet;
  bool isOwned = false;
};

}  // namespace vorn
