/*
 * Presents summoned pets one at a time from a queue. OnShow adds a gift and starts showNext if
 * nothing is on display; showNext loads the pet's bundle, and onPetLoaded then builds the pet,
 * fills in its details and starts the entrance. Closing goes on to the next gift or ends the show.
 * The flag isRun is true from the first showNext until Dismiss, and keeps a second display from
 * starting over the first.
 */
#include "pets/summon/summon_pet_effect_special_piece.h"

#include "app/main_game_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/config/pet_model.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/skill_icons.h"
#include "pets/summon/summon_ball_detail.h"
#include "pets/summon/summoned_pieces.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(SummonPetEffectSpecialPiece)

namespace {

// The bundle loaded and the pet created from it must use the same skin.
constexpr int kSkin = 1;
constexpr int kTopBarOrder = 100;
constexpr float kLightFrom = 0.5f, kLightAtRest = 0.8f;
constexpr float kNameFromY = 180, kNameToY = 220;
constexpr float kGiftFromScale = 1.25f;
constexpr float kQuickSeconds = 0.25f, kSlowSeconds = 0.3f;

}  // namespace

void SummonPetEffectSpecialPiece::OnShow(const JsonMap& gift) {
  // Gifts without a known pet model are dropped here, and showInfoPet relies on that when it reads
  // the model unchecked.
  if (!SummonedPieces(gift).model) return;
  MainGameController::Instance().HideInfoUser();
  listGiftQueue.push_back(gift);
  if (!isRun) showNext();
}

void SummonPetEffectSpecialPiece::OnClickClose() {
  if (!listGiftQueue.empty()) return showNext();
  // Dismiss comes before the callback, so a handler that calls OnShow starts from an empty queue
  // and is not wiped afterwards.
  Dismiss();
  OnClose.Take()();
  MainGameController::Instance().ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
}

// Neither runs OnClose nor brings back the user info; both belong to OnClickClose.
void SummonPetEffectSpecialPiece::Dismiss() {
  listGiftQueue.clear();
  isRun = false;
  SetActive(false);
  RemoveBasicModule();
}

// The queue must not be empty; both callers see to that.
void SummonPetEffectSpecialPiece::showNext() {
  isRun = true;
  // Copied, because pop_front destroys the element that front refers to.
  const JsonMap gift = listGiftQueue.front();
  listGiftQueue.pop_front();
  curIDPet = SummonedPieces(gift).petId;

  GameUtilities::ClearTransform(transPetContainer);
  GameUtilities::ClearTransform(transGiftContainer->GetNode());
  SetActive(false);
  // The waiting overlay is the load's until the pet is in, or the load has failed.
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(curIDPet, kSkin)},
                                                Enums::TypeLoading::Waiting, true,
                                                Bind(this, &SummonPetEffectSpecialPiece::onPetLoaded));
  GiftManager::Instance().ShowItemGift(gift, transGiftContainer->GetNode());
}

void SummonPetEffectSpecialPiece::onPetLoaded() {
  // Dismiss may have been called while the bundle was loading.
  if (!isRun) return;
  SetActive(true);
  AddActionBack(Bind(this, &SummonPetEffectSpecialPiece::OnClickClose));

  const std::string bundle = AssetURLHelper::GetNameAssetPet(curIDPet, kSkin);
  // On iOS the previous pet's bundle is released once a different one is in. The same pet twice in
  // a row keeps its bundle.
  if (MainGameController::IS_IOS && !recentAssetNamePet.empty() && recentAssetNamePet != bundle) {
    AssetBundleHelper::Instance().DestroyAssetByName(recentAssetNamePet);
  }
  recentAssetNamePet = bundle;
  // Cleared here as well as in showNext, so that a second load callback cannot put two pets in the
  // container.
  GameUtilities::ClearTransform(transPetContainer);
  if (const auto petController = PetController::Create(curIDPet, kSkin, transPetContainer)) {
    petController->SortingLayer("Pet");
  }
  showInfoPet();
  runEntrance();
}

void SummonPetEffectSpecialPiece::showInfoPet() {
  const Shared<PetModel> model = GameUtilities::GetPetModelById(curIDPet);
  txtName->SetText(model->Name);
  rarityImage->ShowRarity(model->TypeRarity);
  imgBranch->SetSprite(SummonBallDetail::getSpriteByBranch(listBranch, model->Branch));
  for (int slot = 0; slot < std::ssize(transSkills); ++slot) {
    // Slots count from 0 but skills from 1. The list of images must be at least as long as
    // transSkills, or at() throws.
    SkillIcons::Load(this, listRawImgSkill.at(slot), transSkills[slot], curIDPet, slot + 1);
  }
}

// Tweens of the previous pet may still run if it was closed early, so both the fades and the
// movements are stopped before the start values are set.
void SummonPetEffectSpecialPiece::runEntrance() {
  for (const Ref<FadeGroup>& group : {cgName, cgPet, cgSkills, transGiftContainer}) {
    Tweens::KillOf(group);
    Tweens::KillOf(group->GetNode());
    group->SetAlpha(0);
  }
  cgName->GetNode()->SetLocalPosition({0, kNameFromY});
  transGiftContainer->GetNode()->SetScale(kGiftFromScale);
  Tweens::KillOf(transLight);
  transLight->SetScale(kLightFrom);
  // The light grows from 0.5 to 1, and only then do the details appear while it settles back to
  // 0.8.
  Tweens::Scale(transLight, 1, kQuickSeconds).OnComplete(Bind(this, &SummonPetEffectSpecialPiece::showDetails));
}

void SummonPetEffectSpecialPiece::showDetails() {
  for (const Ref<FadeGroup>& group : {cgName, cgSkills, transGiftContainer}) Tweens::Fade(group, 1, kQuickSeconds);
  Tweens::Fade(cgPet, 1, kSlowSeconds);
  Tweens::MoveLocalY(cgName->GetNode(), kNameToY, kSlowSeconds);
  Tweens::Scale(transGiftContainer->GetNode(), 1, kQuickSeconds);
  Tweens::Scale(transLight, kLightAtRest, kQuickSeconds);
}

void SummonPetEffectSpecialPiece::OnClickShowSkill(int slot) { SkillIcons::ShowTooltip(curIDPet, slot + 1); }

}  // namespace vorn
