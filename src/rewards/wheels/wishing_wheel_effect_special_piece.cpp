/*
 * Presents pets one at a time from a queue. A gift enters through OnShow and waits in
 * listGiftQueue while isRun is set; OnClickClose then takes the next one or shuts the module. For
 * each gift, showEffect hides the module and requests the pet's bundle, and the step kept in
 * callbackAfterLoadPet leads to createPet, which fills in the model, name and skills before
 * RunEffect animates them. Reset drops both the queue and that pending step.
 */
#include "rewards/wheels/wishing_wheel_effect_special_piece.h"

#include "app/main_game_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/number_text.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/anim/tween.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/wait_hold.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(WishingWheelEffectSpecialPiece)

namespace {

constexpr int kSkin = 1;
constexpr int kSkillCount = 4;
constexpr float kPetScale = 80;
constexpr float kNameFrom = 180, kNameTo = 220;
// A letter's position here is its index in listBranch, so both must keep the same order: "f" is at
// 2 and takes the third sprite.
constexpr const char* kElements = "ewftdl";

Ref<FadeGroup> fadeOf(const Ref<Node>& node) { return node->GetOrAdd<FadeGroup>(); }

}  // namespace

void WishingWheelEffectSpecialPiece::OnCreate() {
  transBoxName = txtName->GetNode()->Parent();
  // transSkills gets one box per skill image in the same order, so one index serves both lists.
  // The box is the image's grandparent and carries the click for its slot.
  for (size_t slot = 0; slot < listRawImgSkill.size(); ++slot) {
    const Ref<Node> box = listRawImgSkill[slot]->GetNode()->Parent()->Parent();
    transSkills.push_back(box);
    box->GetOrAdd<Button>()->OnClick +=
        Bind(this, &WishingWheelEffectSpecialPiece::OnClickShowSkill, static_cast<int>(slot));
  }
  if (const Ref<Button> light = transLight->Get<Button>()) {
    light->OnClick += Bind(this, &WishingWheelEffectSpecialPiece::OnClickClose);
  }
}

void WishingWheelEffectSpecialPiece::OnShow(const JsonMap& dataGift) {
  MainGameController::Instance().HideInfoUser();
  listGiftQueue.push_back(dataGift);
  AddActionBack(Bind(this, &WishingWheelEffectSpecialPiece::OnClickClose));
  // The gift is queued before this test, so one that arrives during another's presentation is kept
  // for OnClickClose. With three gifts in a row, the first is shown at once and Waiting() gives 2.
  if (isRun) return;
  isRun = true;
  const JsonMap next = listGiftQueue.front();
  listGiftQueue.pop_front();
  showEffect(next);
}

void WishingWheelEffectSpecialPiece::OnClickClose() {
  // An empty queue ends the run, and clearing isRun lets the next OnShow start at once instead of
  // queueing.
  if (listGiftQueue.empty()) {
    SetActive(false);
    RemoveBasicModule();
    OnCloseAction();
    isRun = false;
    return;
  }
  const JsonMap next = listGiftQueue.front();
  listGiftQueue.pop_front();
  AddActionBack(Bind(this, &WishingWheelEffectSpecialPiece::OnClickClose));
  showEffect(next);
}

void WishingWheelEffectSpecialPiece::Reset() {
  listGiftQueue.clear();
  // Dropping the pending step also drops the wait hold bound into it. Unlike OnClickClose, a reset
  // does not run OnCloseAction.
  callbackAfterLoadPet.Clear();
  isRun = false;
  RemoveBasicModule();
  SetActive(false);
}

void WishingWheelEffectSpecialPiece::showEffect(const JsonMap& dataGift) {
  // The pet's id is the first key of the gift's piece dictionary. It is set before the load starts
  // because createPet, showSkills and the skill tooltips all read it later.
  curIDPet = ParseNumber<int>(dataGift.GetDictionary(GiftKey::PIECE).FirstKey()).Value();
  const std::string bundleName = AssetURLHelper::GetNameAssetPet(curIDPet, kSkin);
  GameUtilities::ClearTransform(transPetContainer);
  GameUtilities::ClearTransform(transGiftContainer);
  // Hidden until createPet shows it again, so the gift placed below does not appear beside the
  // previous pet's name and skills.
  SetActive(false);
  transPetContainer->SetScale(kPetScale);
  // The player waits for the pet while its bundle loads: the wait ends with this step, run or dropped.
  callbackAfterLoadPet = Bind(this, [this, bundleName, hold = WaitHold::Show()] { createPet(bundleName); });
  AssetBundleHelper::Instance().LoadAssetBundle({bundleName}, Enums::TypeLoading::None, false,
                                                Bind(this, [this] { callbackAfterLoadPet.Take()(); }));
  GiftManager::Instance().ShowItemGift(dataGift, transGiftContainer);
}

void WishingWheelEffectSpecialPiece::createPet(const std::string& bundleName) {
  // The window may have closed while the pet's bundle loaded.
  if (!GetNode()->Parent() || !GetNode()->Parent()->ActiveInTree()) return;
  // The test above looks at the parent because showEffect has made this node itself inactive.
  SetActive(true);
  GameUtilities::ClearTransform(transPetContainer);
  const std::string previous = std::exchange(recentAssetNamePet, bundleName);
  // On iOS the previous pet's asset is released, but not when the same pet comes twice running,
  // since its asset is about to be used again.
  if (MainGameController::IS_IOS && !previous.empty() && previous != bundleName) {
    AssetBundleHelper::Instance().DestroyAssetByName(previous);
  }
  petController = PetController::Create(curIDPet, kSkin, transPetContainer);
  if (petController) {
    petController->SortingLayer("Pet");
    petController->SetAlpha(0.5f);
  }
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(curIDPet);
  if (pet) {
    txtName->SetText(pet->Name);
    rarityImage->ShowRarity(pet->TypeRarity);
    // A branch that is not in kElements gives npos, which must never index the list: it is logged
    // and the first sprite stands in.
    const size_t element = std::string_view(kElements).find(pet->Branch);
    if (element == std::string_view::npos) Log::Info("branch = {} ???", pet->Branch);
    if (!listBranch.empty()) imgBranch->SetSprite(listBranch[element == std::string_view::npos ? 0 : element]);
  }
  showSkills();
  RunEffect();
}

void WishingWheelEffectSpecialPiece::showSkills() {
  // Every slot starts hidden and appears when its own icon's callback runs, so the slots may come
  // up in any order.
  for (const Ref<Node>& slot : transSkills) slot->SetActive(false);
  for (int n = 1; n <= kSkillCount && n <= static_cast<int>(listRawImgSkill.size()); ++n) {
    const Ref<Image> image = listRawImgSkill[n - 1];
    const Ref<Node> slot = transSkills[n - 1];
    // Without this, the sprite test in the callback would find the previous pet's icon and take a
    // failed load for a good one.
    image->SetSprite({});
    const auto shown = [image, slot] {
      slot->SetActive(true);
      if (image->GetSprite()) return;
      // No sprite after the load means that this pet's icon could not be had, so the common icon
      // "1_1" fills the slot.
      Routines::Start(AssetURLHelper::LoadSkillIconById("1_1", image, [image] { image->SetActive(true); }));
    };
    Routines::Start(AssetURLHelper::LoadSkillIconById(fmt::format("{}_{}", curIDPet, n), image, shown));
  }
}

void WishingWheelEffectSpecialPiece::RunEffect() {
  transLight->SetScale(0.5f);
  fadeOf(transBoxName)->SetAlpha(0);
  transBoxName->SetLocalPosition({transBoxName->LocalPosition().x, kNameFrom});
  transGiftContainer->SetScale(1.25f);
  fadeOf(transGiftContainer)->SetAlpha(0);
  const Ref<Node> skills = transSkills.empty() ? nullptr : transSkills.front()->Parent();
  if (skills) fadeOf(skills)->SetAlpha(0);
  if (petController) petController->SetAlpha(0);
  Tweens::Scale(transLight, 1, 0.25f).OnComplete(Bind(this, [this, skills] {
    Tweens::MoveLocalY(transBoxName, kNameTo, 0.3f);
    Tweens::Fade(fadeOf(transBoxName), 1, 0.25f);
    Tweens::Scale(transGiftContainer, 1, 0.25f);
    Tweens::Fade(fadeOf(transGiftContainer), 1, 0.25f);
    if (skills) Tweens::Fade(fadeOf(skills), 1, 0.25f);
    Tweens::Scale(transLight, 0.8f, 0.25f);
    if (petController) {
      Tweens::Value(this, 0, 1, 0.3f, Bind(this, [this](double alpha) {
                      // Tested again at each step, as the pet may have gone while the fade was
                      // running.
                      if (petController) petController->SetAlpha(static_cast<float>(alpha));
                    }));
    }
  }));
}

void WishingWheelEffectSpecialPiece::OnClickShowSkill(int skillSlot) {
  Log::Info("OnClickShowSkill {}", skillSlot);
  int skillId = skillSlot + 1;
  // The first two slots use skill ids 1 and 2. Later ones look theirs up in the pet's list "1",
  // counted from zero: slot 3 reads entry 1, while its icon key still ends in 4.
  if (skillSlot >= NUM_SKILL_NORMAL) {
    const Shared<PetModel> pet = GameUtilities::GetPetModelById(curIDPet);
    if (!pet) return;
    skillId = pet->Skill.GetList("1")[skillSlot - NUM_SKILL_NORMAL].ToInt().Value();
  }
  MainGameController::Instance().ShowTooltipSkill(skillId, fmt::format("{}_{}", curIDPet, skillSlot + 1), false,
                                                  curIDPet, 1, {}, {0, 0});
}

}  // namespace vorn
