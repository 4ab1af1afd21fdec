/*
 * Reveals a pet as a card that drops in, shakes and bursts, after which its details slide in and
 * its model falls into place. `OnShow` resets the panel, fills in the details while they are still
 * transparent and starts the card. From there each step starts the next: `dropCard` leads to
 * `burstCard`, which requests the model, and `createPet` runs when that has loaded.
 * `checkPetComplete` turns true at that last step, and until then `OnClose` refuses to close.
 */
#include "pets/house/new_pet_layout.h"

#include "app/main_game_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/skill_icons.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(NewPetLayout)

namespace {

constexpr int kSkin = 1;

constexpr float kCardFarScale = 1.3f;
constexpr float kCardSeconds = 0.3f;
constexpr float kShakeStrength = 5;
constexpr float kShakeSeconds = 0.4f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kRarityFromX = 370, kRarityToX = 330;
constexpr float kInfoFromY = 30, kInfoToY = 80;
constexpr float kPetDropHeight = 1;
constexpr float kPetDropSeconds = 0.3f;
constexpr int kPetOrderAboveScreen = 5;

/// The element against which the panel shows the pet's resistance.
std::string resistedBy(const std::string& branch) {
  // Light and Dark are shown against each other. The other four form a ring: Fire shows Earth,
  // Earth shows Thunder, Thunder shows Water and Water shows Fire. A branch outside the table
  // gives `NONE`.
  constexpr std::pair<const char*, const char*> kPairs[] = {
      {PetBranch::Light, PetBranch::Dark},    {PetBranch::Dark, PetBranch::Light},
      {PetBranch::Fire, PetBranch::Earth},    {PetBranch::Earth, PetBranch::Thunder},
      {PetBranch::Thunder, PetBranch::Water}, {PetBranch::Water, PetBranch::Fire}};
  for (const auto& [own, resisted] : kPairs) {
    if (branch == own) return resisted;
  }
  return PetBranch::NONE;
}

}  // namespace

void NewPetLayout::OnCreate() { btnClose->OnClick += Bind(this, &NewPetLayout::OnClose); }

Ref<Node> NewPetLayout::TransformClose() const { return btnClose->GetNode(); }
Ref<Camera> NewPetLayout::ModuleCamera() const { return Camera::Drawing(*GetNode()); }

void NewPetLayout::OnShow(int idPet) {
  curIDPet = idPet;
  // The pet must already be among the player's records, because its model is read below without a
  // null check.
  uPet = GameUtilities::GetUserPetById(idPet);
  resetShow();
  StartRoutine(AssetURLHelper::LoadPetAvatar(idPet, "large", Bind(imageCard, &Image::SetSprite)));
  StartRoutine(
      ImagePetHelper::LoadPetAvatarFrame(uPet->PetMod->TypeRarity, "large", Bind(imageCardFrame, &Image::SetSprite)));
  dropCard();
  showInfoPet();
  AddActionBack(Bind(this, &NewPetLayout::OnClose));
}

void NewPetLayout::resetShow() {
  checkPetComplete = false;
  GameUtilities::ClearTransform(transPetContainer);
  btnClose->SetActive(false);
  spriteSheetHelperEffect->SetActive(false);
  for (const Ref<FadeGroup>& group : {canvasGroup, canvasGroupRarity, canvasGroupInfo}) {
    // Fades run on the group while scaling, shaking and moving run on its node, so both have to be
    // stopped. A tween left from an earlier showing would work against the values set here.
    Tweens::KillOf(group);
    Tweens::KillOf(group->GetNode());
    group->SetAlpha(0);
  }
  canvasGroup->GetNode()->SetScale(kCardFarScale);
  const Ref<Node> rarityGroup = canvasGroupRarity->GetNode();
  // Only x is put back, as this group slides sideways. The info group slides upwards and gets only
  // its y back.
  rarityGroup->SetLocalPosition({kRarityFromX, rarityGroup->LocalPosition().y});
  const Ref<Node> infoGroup = canvasGroupInfo->GetNode();
  infoGroup->SetLocalPosition({infoGroup->LocalPosition().x, kInfoFromY});
}

// The card shrinks from 1.3 to 1 while fading in for 0.3 seconds, then shakes for 0.4, so the
// burst comes about 0.7 seconds after the start. The shake hangs on the fade's end alone, so it
// starts once.
void NewPetLayout::dropCard() {
  const auto shake = [this] {
    Tweens::Shake(canvasGroup->GetNode(), kShakeStrength, kShakeSeconds)
        .OnComplete(Bind(this, &NewPetLayout::burstCard));
  };
  Tweens::Scale(canvasGroup->GetNode(), 1, kCardSeconds);
  Tweens::Fade(canvasGroup, 1, kCardSeconds).OnComplete(Bind(this, shake));
}

// The card grows and fades out while the details come in. The model is requested only now, and a
// slow load delays the pet but not the details.
void NewPetLayout::burstCard() {
  Tweens::Scale(canvasGroup->GetNode(), kCardFarScale, kCardSeconds);
  Tweens::Fade(canvasGroup, 0, kCardSeconds);
  spriteSheetHelperEffect->SetActive(true);
  Tweens::MoveLocalX(canvasGroupRarity->GetNode(), kRarityToX, kSlideSeconds);
  Tweens::Fade(canvasGroupRarity, 1, kSlideSeconds);
  Tweens::MoveLocalY(canvasGroupInfo->GetNode(), kInfoToY, kSlideSeconds);
  Tweens::Fade(canvasGroupInfo, 1, kSlideSeconds);
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(curIDPet, kSkin)},
                                                Enums::TypeLoading::None, false, Bind(this, &NewPetLayout::createPet));
  // The button appears together with the details, but a press has no effect until `createPet` has
  // run.
  btnClose->SetActive(true);
  callBackLoadComplete.Take()();
  MainGameController::Instance().HideInfoUser();
}

void NewPetLayout::createPet() {
  // Set before the model is made, so the panel can be closed even when `Create` returns nothing.
  checkPetComplete = true;
  GameUtilities::ClearTransform(transPetContainer);
  const Ref<PetController> pet = PetController::Create(curIDPet, kSkin, transPetContainer);
  if (!pet) return;
  pet->SortingLayer("LayerUI");
  // Counted from the panel's own canvas, so the pet is drawn in front of it at whatever order it
  // was opened: a canvas at 20 puts the pet at 25.
  pet->SortingOrderBitmap(GetBasicCanvas()->SortingOrder() + kPetOrderAboveScreen);
  pet->UpdateSkin(uPet->Star.Value());
  pet->GetNode()->SetLocalPosition({0, kPetDropHeight});
  // The pet starts 1 above its resting place and falls to 0 in 0.3 seconds.
  Tweens::MoveLocalY(pet->GetNode(), 0, kPetDropSeconds);
}

void NewPetLayout::showInfoPet() {
  const PetModel& model = *uPet->PetMod;
  txtName->SetText(model.Name);
  imgBranch->SetSprite(GameUtilities::GetSpriteBranch(model.Branch));
  Rarity->ShowRarity(model.TypeRarity);
  txtForge->SetText(std::to_string(uPet->GetPower()));
  txtHp->SetText(std::to_string(model.Hp));
  txtDamage->SetText(std::to_string(model.Damage));
  txtShield->SetText(fmt::to_string(model.Armor));
  const std::string resisted = resistedBy(model.Branch);
  txtResist->SetText(fmt::to_string(model.ResistBranch.Get(resisted)));
  imgResist->SetSprite(GameUtilities::GetSpriteBranch(resisted));
  // Slots count from 0 and skills from 1, so slot 0 shows skill 1. `listRawImgSkill` needs an
  // entry for each of `transSkills`.
  for (int slot = 0; slot < std::ssize(transSkills); ++slot) {
    SkillIcons::Load(this, listRawImgSkill[slot], transSkills[slot], curIDPet, slot + 1);
  }
}

void NewPetLayout::OnClickShowSkill(int skillSlot) { SkillIcons::ShowTooltip(curIDPet, skillSlot + 1); }

void NewPetLayout::OnClose() {
  // While the model is loading, the close is refused and the back action is registered again, so
  // that a later press still arrives here.
  if (!checkPetComplete) return AddActionBack(Bind(this, &NewPetLayout::OnClose));
  GameUtilities::ClearTransform(transPetContainer);
  SetActive(false);
  RemoveBasicModule();
  // Runs last, when the panel is already hidden and removed, and only once, since taking the
  // callback empties it.
  callBackClose.Take()();
}

}  // namespace vorn
