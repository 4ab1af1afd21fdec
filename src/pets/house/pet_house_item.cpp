/*
 * Fills one pet's card and passes on its taps. InitData finds the record, wipes what the previous
 * pet left, draws the marks and starts loading the pictures; the level, stars, pieces and combine
 * button follow only when the portrait is there. Cards are reused for other pets, so a late
 * portrait is matched against the current id. Taps are first checked against the tutorial's step
 * and then go to the upgrade screen or, through a static action, to the house.
 */
#include "pets/house/pet_house_item.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "core/config/pet_boost_model.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_readiness.h"
#include "ui/rewards/icon_set_equip.h"
#include "ui/widgets/rarity_image.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(PetHouseItem)

namespace {

using Tutorial = TutorialState;

constexpr const char* kCardSize = "large";
constexpr float kNotOwnedAlpha = 0.5f;

// At 2000 and 3600 just one pet opens; at the steps in the last line none does, and at others all
// do. At 2000, for example, a tap on SECOND_PET is ignored.
bool tutorialAllowsOpening(int petId) {
  if (Tutorial::CheckBlockByTutorial(2000)) return petId == Tutorial::FIRST_PET;
  if (Tutorial::CheckBlockByTutorial(3600)) return petId == Tutorial::THIRD_PET;
  return !Tutorial::CheckBlockByTutorial(1200, 1201, 1202, 2001, 2005, 3400);
}

// Works like tutorialAllowsOpening with the roles reversed: at 2000 and 3600, where a pet is to be
// opened, nothing can be combined.
bool tutorialAllowsCombining(int petId) {
  if (Tutorial::CheckBlockByTutorial(1200)) return petId == Tutorial::FIRST_PET;
  if (Tutorial::CheckBlockByTutorial(1201, 1202)) return petId == Tutorial::SECOND_PET;
  if (Tutorial::CheckBlockByTutorial(2001)) return petId == Tutorial::PET_4TH;
  if (Tutorial::CheckBlockByTutorial(3400)) return petId == Tutorial::THIRD_PET;
  return !Tutorial::CheckBlockByTutorial(2000, 3600);
}

}  // namespace

void PetHouseItem::OnCreate() {
  btnUpgradePet->OnClick += Bind(this, &PetHouseItem::onUpgradePetClick);
  btnSummon->OnClick += Bind(this, &PetHouseItem::onSummonPetClick);
}

Ref<Node> PetHouseItem::TransformSummon() const { return btnSummon->GetNode(); }
Ref<Node> PetHouseItem::TransformImagePet() const { return imgPet->GetNode(); }

void PetHouseItem::InitData(const Shared<UserPet>& entry) {
  oPet = entry;
  petId = entry->Id;
  readRecord();
  // Level, stars and button are blanked until the portrait arrives, or a reused card would show
  // those of its previous pet.
  txtLevel->SetText("");
  starSprite->ShowNumber(0);
  btnSummon->SetActive(false);
  showMarks();
  // Lets the house set the red dot; it needs the record found above but none of the pictures.
  OnComplete(*this, *oPet);
  loadPictures();
}

// Looks the pet up again each time, because the player's record may have been replaced since. A
// record alone does not mean ownership: it may only hold pieces, and Stat is 1 once the pet is
// owned.
void PetHouseItem::readRecord() {
  if (const Shared<UserPet> record = GameUtilities::GetUserPetById(petId)) oPet = record;
  isOwned = oPet->Stat == 1;
}

void PetHouseItem::showMarks() {
  const PetModel& model = *oPet->PetMod;
  rarity->ShowRarity(model.TypeRarity);
  const Shared<PetBoostModel> boost = GameUtilities::GetPetBoost(petId);
  transBoosted->SetActive(boost && boost->ApproveBoost());
  sprBranch->SetSprite(GameUtilities::GetSpriteBranch(model.Branch));
  // Types start at 1 and the sprites at 0. With five sprites, type 0 is raised to 1 and takes
  // sprite 0, while type 7 is lowered to 5 and takes sprite 4. The list must not be empty.
  sprIconPiece->SetSprite(typePieceSprites[std::clamp(model.Type, 1, static_cast<int>(typePieceSprites.size())) - 1]);
  iconSetEquip->ShowIcon(oPet->Equip.ToDictionaryObscuredInt());
}

void PetHouseItem::loadPictures() {
  cgParentImagePet->SetAlpha(0);
  ImagePetHelper::LoadPetAvatarFrame2(oPet->PetMod->TypeRarity, kCardSize, Bind(imgPetFrame, &Image::SetSprite));
  // The card may have been recycled by the time that a download arrives.
  const Action<Sprite> show = Bind(this, [this, id = petId](const Sprite& portrait) {
    if (id == petId) initAvatarPet(portrait);
  });
  // An empty sprite means that no portrait is kept, and only then is one downloaded. Both ways end
  // in show, with its check of the id.
  ImagePetHelper::LoadPetAvatar2(petId, kCardSize, Bind(this, [this, show](const Sprite& kept) {
                                   if (kept) return show(kept);
                                   StartRoutine(AssetURLHelper::LoadPetAvatar(petId, kCardSize, show));
                                 }));
}

// Completes the card; until this runs, the picture is transparent and the combine button hidden.
void PetHouseItem::initAvatarPet(const Sprite& portrait) {
  imgPet->SetSprite(portrait);
  cgParentImagePet->SetAlpha(1);
  showLevelAndStars();
  setActiveButton();
  for (const Ref<Image>& picture : {imgPetFrame, imgPet, sprBranch}) picture->SetGrey(!isOwned, kNotOwnedAlpha);
  // Taken, so it runs once, even though the first pet's card is filled many times.
  if (petId == Tutorial::FIRST_PET) PetHouseController::OnCompleteLoadFirstPetTutorial.Take()();
}

void PetHouseItem::showLevelAndStars() {
  txtLevel->SetText(isOwned && oPet->Level != 0 ? std::to_string(oPet->Level.Value()) : "");
  starSprite->ShowNumber(oPet->Star.Value());
}

// An owned pet with 12 pieces shows "12"; one not yet owned that needs 30 shows "12/30".
void PetHouseItem::setActiveButton() {
  const int have = oPet->Piece();
  transInfoPiece->SetActive(true);
  txtQuantity->SetText(isOwned ? std::to_string(have) : fmt::format("{}/{}", have, PetReadiness::PieceNeed(*oPet)));
  const bool canCombine = PetReadiness::CanCombine(*oPet);
  btnSummon->SetActive(canCombine);
  transAlertCanSummon->SetActive(canCombine);
}

// A card that has never been filled has no entry and is skipped.
void PetHouseItem::RefreshUIFrame() {
  if (!oPet) return;
  readRecord();
  showLevelAndStars();
}

void PetHouseItem::ShowNotifyUpgrade(bool isShow) {
  transNotifyUpgrade->SetActive(isShow);
  transNotifyRedUpgrade->SetActive(isShow);
}

void PetHouseItem::onUpgradePetClick() {
  if (!tutorialAllowsOpening(petId)) return;
  // Runs before the check of ALLOW_CLICK, so a waiting handler gets the tap even if the upgrade
  // screen does not open.
  OnActionClick.Take()(this);
  PlayButtonSound();
  if (!UpgradePetManager::ALLOW_CLICK) return;
  // Shut at the first tap, so that a quick second one cannot open the screen twice. It is not
  // opened again here.
  UpgradePetManager::ALLOW_CLICK = false;
  MainGameController::Instance().OnShowUpgradePet(petId, /*isMultiPetMode=*/true);
}

void PetHouseItem::onSummonPetClick() {
  if (!tutorialAllowsCombining(petId)) return;
  PlayButtonSound();
  OnSummonPet(petId);
}

}  // namespace vorn
