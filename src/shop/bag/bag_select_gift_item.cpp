/*
 * Fills a card for one pet, in colour when it is selected or owned and grey otherwise. `InitData`
 * finds the player's record and the pet's model, then starts loading the frame and the picture.
 * Stars, branch, piece icon and piece count are filled in only when the picture arrives, so the
 * record and the model must be set before loading starts.
 */
#include "shop/bag/bag_select_gift_item.h"

#include <fmt/format.h>

#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "core/config/pet_boost_model.h"
#include "core/config/pet_model.h"
#include "core/game_utilities.h"
#include "core/player/user_pet.h"
#include "core/utilities/views.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shop/bag/bag_item_manager.h"
#include "ui/widgets/rarity_image.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(BagSelectGiftItem)

namespace {

constexpr const char* kCardSize = "large";
constexpr float kUnavailableAlpha = 0.5f;
constexpr float kStarSpacing = -6;

}  // namespace

void BagSelectGiftItem::InitData(int id, bool selected) {
  SetActive(true);
  ID = petId = id;
  isSelected = selected;
  userPet = GameUtilities::GetUserPetById(id);
  if (userPet) {
    modelPet = userPet->PetMod;
    // Having a record is not enough to own the pet: with any other `Stat` the card stays grey
    // unless selected.
    isOwned = userPet->Stat == 1;
  } else {
    isOwned = false;
    modelPet = GameUtilities::GetPetModelById(id);
    // A zeroed record lets the later steps read stars and pieces without a null check.
    userPet = getNewPet(modelPet);
  }
  const Shared<PetBoostModel> boost = GameUtilities::GetPetBoost(id);
  transBoosted->SetActive(boost && boost->ApproveBoost());
  setImagePet();
}

Shared<UserPet> BagSelectGiftItem::getNewPet(const Shared<PetModel>& model) {
  JsonMap record{{"id", model ? model->Id : 0},
                 {"level", 0},
                 {"star", 0},
                 {"stat", 0},
                 {"piece", 0},
                 {"enhance", 0},
                 {"evolve", 0}};
  Shared<UserPet> pet = MakeShared<UserPet>(record);
  // Without a model the record keeps id 0 and gets no power value.
  if (model) pet->SetPowerValue(model->BasePower);
  return pet;
}

void BagSelectGiftItem::setImagePet() {
  // Hides the group until `initAvatarPet` shows it again, and without a model it stays hidden.
  cgParentImagePet->SetAlpha(0);
  if (!modelPet) return;
  ImagePetHelper::LoadPetAvatarFrame2(modelPet->TypeRarity, kCardSize, Bind(this, [this](const Sprite& frame) {
                                        imgPetFrame->SetSprite(frame);
                                        greyIfUnavailable(imgPetFrame);
                                      }));
  Sprite kept;
  ImagePetHelper::LoadPetAvatar2(petId, kCardSize, [&kept](const Sprite& card) { kept = card; });
  // A picture handed over during the call above is used at once, otherwise a routine loads it.
  if (kept) return initAvatarPet(kept);
  StartRoutine(AssetURLHelper::LoadPetAvatar(petId, kCardSize, Bind(this, &BagSelectGiftItem::initAvatarPet)));
}

void BagSelectGiftItem::greyIfUnavailable(const Ref<Image>& image) {
  if (isSelected || isOwned) {
    GameExtension::NormalColor(image);
    image->SetAlpha(1);
  } else {
    GameExtension::GrayColor(image, kUnavailableAlpha);
  }
}

void BagSelectGiftItem::initAvatarPet(const Sprite& picture) {
  imgPet->SetSprite(picture);
  imgPet->SetAlpha(1);
  cgParentImagePet->SetAlpha(1);
  greyIfUnavailable(imgPet);
  // `InitData` has left `userPet` set, and `setImagePet` returns early without a model, so both
  // can be read from here on.
  updateInfo(*userPet);
  setActiveButton();
  SetStatusUI();
}

void BagSelectGiftItem::updateInfo(const UserPet& pet) {
  setStar(pet.Star.Value());
  setBranch();
  setTypePiece();
  rarity->ShowRarity(modelPet->TypeRarity);
}

void BagSelectGiftItem::setStar(int star) { starSprite->ShowNumber(star, {}, kStarSpacing, 0); }

void BagSelectGiftItem::setBranch() {
  sprBranch->SetSprite(getBranchIcon());
  greyIfUnavailable(sprBranch);
}

Sprite BagSelectGiftItem::getBranchIcon() const { return GameUtilities::GetSpriteBranch(modelPet->Branch); }

void BagSelectGiftItem::setTypePiece() { sprIconPiece->SetSprite(getImagePiece()); }

Sprite BagSelectGiftItem::getImagePiece() const { return getSpritePiece(modelPet->Type); }

Sprite BagSelectGiftItem::getSpritePiece(int type) const {
  // Types count from 1 and sprites from 0: with four sprites, type 4 takes index 3 and type 5
  // gives an empty sprite.
  const bool known = type >= 1 && type <= static_cast<int>(typePieceSprites.size());
  return known ? typePieceSprites[type - 1] : Sprite();
}

int BagSelectGiftItem::getQuantityPieceNeed(int type, int star) {
  return BagItemManager::GetQuantityPieceNeed(type, star);
}

void BagSelectGiftItem::setActiveButton() {
  transInfoPiece->SetActive(true);
  // The need is asked for star 0, whatever the pet's own star.
  showQuantityPiece(userPet->Piece(), getQuantityPieceNeed(modelPet->Type, 0));
}

void BagSelectGiftItem::showQuantityPiece(int held, int needed) {
  // With 12 held and 50 needed, an owned pet shows "12" and another shows "12/50".
  txtQuantity->SetText(isOwned ? std::to_string(held) : fmt::format("{}/{}", held, needed));
}

void BagSelectGiftItem::SetStatusUI() {
  cgParentImagePet->SetAlpha(1);
  greyIfUnavailable(imgPet);
}

void BagSelectGiftItem::onClickSelectItem() {
  if (OnSelect) OnSelect(ID);
}

}  // namespace vorn
