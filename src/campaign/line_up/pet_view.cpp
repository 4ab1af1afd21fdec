/*
 * Draws a pet's card and turns taps and drags on it into calls to the line-up that owns its place.
 * ShowPetView fills the card and fetches pictures only when the pet differs from the one last
 * loaded. A drag moves just the card's node; what the drop means is decided by the owner in
 * HandleSlotEndDrag. A card without a place still shows its pet and reports taps through
 * OnActionClick.
 */
#include "campaign/line_up/pet_view.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/image_pet_helper.h"
#include "campaign/line_up/line_up_steps.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/config/pet_model.h"
#include "core/player/user_pet.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "ui/rewards/icon_set_equip.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(PetView)

namespace {

constexpr int kPlainestRarity = 0;

}  // namespace

void PetView::OnCreate() { btnOpenUpgrade->OnClick += Bind(this, &PetView::openUpgrade); }

void PetView::ShowPetView(int petId, int level, int star, const JsonMap& equip) {
  const Shared<PetModel> model = GameUtilities::GetPetModelById(petId);
  // The upgrade button appears only while the tutorial step is negative.
  btnOpenUpgrade->SetActive(TutorialState::STEP_TUTORIAL < 0);
  CurrentPetId = petId;
  starSprite->ShowNumber(star);
  txtLevel->SetText(std::to_string(level));
  if (iconSetEquip) {
    iconSetEquip->SetActive(static_cast<bool>(equip));
    if (equip) iconSetEquip->ShowIcon(equip.ToDictionaryObscuredInt());
  }
  // A pet that the tables do not know, as an answer may name, keeps its level and stars on the plainest frame, without
  // element or picture.
  branchIcon->SetActive(static_cast<bool>(model));
  if (!model) {
    // Forgetting the last pet makes the next known one load its pictures again, as this branch has
    // hidden the icon and changed the frame.
    lastId = 0;
    rawImagePetIcon->SetAlpha(0);
    return ImagePetHelper::LoadPetAvatarFrame2(kPlainestRarity, "large", Bind(rawImagePetFrame, &Image::SetSprite));
  }
  branchIcon->SetSprite(GameUtilities::GetSpriteBranch(model->Branch));
  // Refreshing the level or stars of the same pet skips the loading, and with it the moment in
  // which the icon is hidden.
  if (petId != lastId) loadPictures(model->TypeRarity);
}

void PetView::loadPictures(int rarity) {
  // Hides the former pet's picture until the new one arrives.
  rawImagePetIcon->SetAlpha(0);
  ImagePetHelper::LoadPetAvatar2(CurrentPetId, "large", Bind(this, [this](const Sprite& card) {
                                   // Noted only on arrival, so a call made before then starts the
                                   // loading again.
                                   lastId = CurrentPetId;
                                   rawImagePetIcon->SetSprite(card);
                                   rawImagePetIcon->SetAlpha(1);
                                 }));
  ImagePetHelper::LoadPetAvatarFrame2(rarity, "large", Bind(rawImagePetFrame, &Image::SetSprite));
}

void PetView::HideButtonInfo() { btnOpenUpgrade->SetActive(false); }

void PetView::OnBeginDrag(const PointerEvent&) {
  if (!AllowDrag) return;
  SetPetViewToTop();
  // The owner is told at the start so that it can end moves still under way before the card
  // follows the pointer.
  if (petSupportSlot) petSupportSlot->Owner()->HandleSlotBeginDrag(this);
}

void PetView::OnDrag(const PointerEvent& event) {
  // A locked team or a tutorial step in the line-up keeps the card where it is. isDrag then stays
  // false, so a click is still handled as a tap.
  if (!AllowDrag || TutorialHoldsLineUp() || IsLock) return;
  isDrag = true;
  GetNode()->SetScreenPosition(event.position);
}

void PetView::OnEndDrag(const PointerEvent&) {
  if (!AllowDrag) return;
  isDrag = false;
  // The place is passed rather than the card, since the owner compares and exchanges places.
  if (petSupportSlot && !IsDestroyed()) petSupportSlot->Owner()->HandleSlotEndDrag(petSupportSlot);
}

void PetView::OnPointerClick(const PointerEvent&) {
  // A click that arrives while the card is being dragged must not take the pet out of the team.
  if (isDrag) return;
  if (petSupportSlot) petSupportSlot->Owner()->RevertPetView(this, IndexTeam);
  OnActionClick(this, CustomData);
}

void PetView::openUpgrade() {
  PlayButtonSound();
  MainGameController& game = MainGameController::Instance();
  UpgradePetManager::OnComplete += PopupLineUp::OnActionWhenOpenUpgrade;
  UpgradePetManager::OnActionClose += PopupLineUp::OnActionWhenCloseUpgrade;
  UpgradePetManager::OnActionClose += Bind(&game, &MainGameController::HidePetHouse);
  UpgradePetManager::OnActionClose += Bind(this, &PetView::updateNewInfoPet);
  UpgradePetManager::JUST_UPGRADE = true;
  game.OnShowUpgradePet(CurrentPetId, false);
}

void PetView::updateNewInfoPet() {
  // Reads the pet again, because an upgrade may have changed its level, stars or equipment; if it
  // is no longer found, the card stays as it was.
  if (const Shared<UserPet> pet = GameUtilities::GetUserPetById(CurrentPetId)) {
    ShowPetView(CurrentPetId, pet->Level.Value(), pet->Star.Value(), pet->Equip);
  }
  // Runs in either case, so the shown line-up works out its bonus and power afresh.
  LineUpBasic::OnCheckBonus();
}

}  // namespace vorn
