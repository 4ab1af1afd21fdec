// The pet that is shown, the tabs, and the effects.

#include "pets/detail/ui_upgrade_pet_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_boost_model.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_pet.h"
#include "core/utilities/scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/base/log.h"
#include "engine/scene/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/effect_text_upgrade.h"
#include "pets/detail/equipment_manager.h"
#include "pets/detail/evolve_pet_manager.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/rune_mananger.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/tooltips/tooltip_branch_soul_controller.h"
#include "ui/lists/hold_button_event.h"
#include "ui/lists/screen_pools.h"
#include "ui/widgets/evolve_sprite.h"
#include "ui/widgets/rarity_image.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(UIUpgradePetManager)
ON_RELOAD(UIUpgradePetManager::DisposeEvent)

namespace {

using enum UIUpgradePetManager::TYPE_TAB;

constexpr int kBackBarOrder = 15;
constexpr int kShownSkin = 1;
constexpr float kGainSeconds = 2.5f;
constexpr float kWearGainSeconds = 3;
constexpr float kEvolveSeconds = 3.5f;
constexpr float kEvolveEffectScale = 100;

Ref<Node> takeEffect(const char* name, const Ref<Node>& holder, float scale) {
  const Ref<Node> effect = PoolEquipController::Instance().GetGameObjectByName(name);
  effect->SetParent(holder);
  effect->SetLocalPosition({});
  effect->SetScale(scale);
  return effect;
}

}  // namespace

void UIUpgradePetManager::OnCreate() {
  evolveManager->SetActive(false);
  for (const TYPE_TAB tab : {UPGRADE, EQUIPMENT, RUNE}) {
    toggleOf(tab)->OnValueChanged += Bind(this, &UIUpgradePetManager::onToggle, tab);
  }
  btnUpgradeLevel->AddEventListener(Bind(this, [this](const JsonValue&) { OnUpgradeClick(); }),
                                    Bind(this, [this](const JsonValue&) { OnUpgradeHoldClick(); }));
  bindSkills();
  tooltipBranchSoul->ActionkUpgrade = Bind(this, &UIUpgradePetManager::onClickUpgradeBranchSoul);
  if (!backComponent) backComponent = GameUtilities::CreateBackComponent(GetBasicCanvas()->GetNode());
  backComponent->InitData(Bind(this, &UIUpgradePetManager::onCloseModuleClick),
                          Bind(this, &UIUpgradePetManager::onClickButtonHelp), kBackBarOrder);
}

void UIUpgradePetManager::OnDisable() { forgetClicks(); }

UpgradePetManager& UIUpgradePetManager::logic() const { return *GetComponent<UpgradePetManager>(); }

Ref<Node> UIUpgradePetManager::GetTransformButtonUpgrade() const { return btnUpgradeLevel->GetNode(); }
Ref<Node> UIUpgradePetManager::TransformToggleEquip() const { return btnEquipment->GetNode(); }
Ref<Node> UIUpgradePetManager::TransformUpgradePrice() const { return txtGold->GetNode()->Parent()->Parent(); }
Ref<Node> UIUpgradePetManager::TransformPower() const { return txtForge->GetNode()->Parent(); }

Ref<Node> UIUpgradePetManager::TransformLevel() const { return txtLevel->GetNode()->Parent(); }

void UIUpgradePetManager::showMark(const Ref<Node>& mark, bool isShow) {
  if (mark) mark->SetActive(isShow);
}

void UIUpgradePetManager::ShowNotifyGoToAwaken(bool isShow) {
  showMark(transNotifyButtonAwaken, isShow);
  showMark(transNotifyEffect, isShow);
}

void UIUpgradePetManager::InitDataPet(int idPet, int tab) {
  curIDPet = idPet;
  isNotPetMode = !logic().IsOwned();
  showHeader();
  loadModel();
  tooltipBranchSoul->SetActive(false);
  chooseTab(tab);
  PoolEquipController::Instance().ReturnAllToPoolNow(NamePrefabConstant::PrefabEffectUpgradePet);
  PoolEquipController::Instance().ReturnAllToPoolNow(NamePrefabConstant::PrefabEffectEvolve);
  openCurrentTab();
  showSkills();
  btnNextPet->SetActive(logic().isMultiPetMode);
  btnPrePet->SetActive(logic().isMultiPetMode);
  hideAllEffects();
  btnShare->SetActive(!isNotPetMode);
  hideSharePetBox();
  showBranchSoul();
  AddBackAction();
}

void UIUpgradePetManager::showHeader() {
  const PetModel& model = *logic().petMod;
  imgBackground->SetSprite(logic().GetSpriteBackGroundBranch(model.Branch));
  iconBranch->SetSprite(GameUtilities::GetSpriteBranch(model.Branch));
  iconBranch->SetNativeSize();
  txtNamePet->SetText(model.Name);
  imgBorderName->SetSprite(logic().GetSpriteBorderByType(model.Type));
  imgBorderName->SetNativeSize();
  transStar->ShowNumberWithMaxStar(logic().CurrentPetStar().Value(), logic().resouceStar,
                                   DataUpgradeConfig::GetMaxStarPetByType(model.Type));
  petRarity->ShowRarity(model.TypeRarity);
  const Shared<PetBoostModel> boost = GameUtilities::GetPetBoost(curIDPet);
  transBoosted->SetActive(boost && boost->ApproveBoost(GameStatic::SERVER_TIME));
  showPieces();
}

void UIUpgradePetManager::showPieces() {
  const PetModel& model = *logic().petMod;
  const int pieces = logic().petUser->Piece();
  const ClampedInt needed = DataUpgradeConfig::GetQuantityPieceNeedByType(model.TypeRarity, 0);
  imgIconPiece->SetSprite(logic().GetSpriteIconPieceByType(model.Type));
  txtQuantityPiece->SetText(isNotPetMode ? fmt::format("{}/{}", pieces, needed) : std::to_string(pieces));
  btnPiecePlus->SetActive(!UpgradePetManager::JUST_UPGRADE && !InTutorial());
}

void UIUpgradePetManager::loadModel() {
  goLoading->SetActive(true);
  transPet->DestroyChildren();
  isCreatePetComplete = false;
  const std::string bundle = AssetURLHelper::GetNameAssetPet(curIDPet, kShownSkin);
  AssetBundleHelper::Instance().LoadAssetBundle({bundle}, Enums::TypeLoading::None, false,
                                                Bind(this, &UIUpgradePetManager::createModel, curIDPet, bundle));
}

void UIUpgradePetManager::createModel(int idPet, const std::string& bundle) {
  if (idPet != curIDPet) return;
  isCreatePetComplete = true;
  goLoading->SetActive(false);
  transPet->DestroyChildren();
  if (recentAssetNamePet != bundle) unloadModelBundle();
  recentAssetNamePet = bundle;
  petDummyController = PetController::Create(curIDPet, kShownSkin, transPet);
  if (petDummyController) petDummyController->UpdateSkin(logic().CurrentPetStar().Value());
}

// iOS has memory for only one model at a time.
void UIUpgradePetManager::unloadModelBundle() {
  if (!MainGameController::IS_IOS || recentAssetNamePet.empty()) return;
  AssetBundleHelper::Instance().DestroyAssetByName(std::exchange(recentAssetNamePet, ""));
}

void UIUpgradePetManager::OnClickPetDummy() {
  if (petDummyController) petDummyController->PetBuff();
}

void UIUpgradePetManager::chooseTab(int tab) {
  const bool hasRunes = !isNotPetMode && logic().petMod->Type >= kFirstTypeWithRunes;
  btnEquipment->SetInteractable(!isNotPetMode);
  btnRune->SetInteractable(hasRunes);
  const auto wanted = static_cast<TYPE_TAB>(tab);
  curTab = toggleOf(wanted)->Interactable() && (wanted == EQUIPMENT || wanted == RUNE) ? wanted : UPGRADE;
  toggleOf(curTab)->SetIsOn(true);
}

Ref<Toggle> UIUpgradePetManager::toggleOf(TYPE_TAB tab) const {
  if (tab == EQUIPMENT) return btnEquipment;
  return tab == RUNE ? btnRune : btnUpgrade;
}

void UIUpgradePetManager::openCurrentTab() {
  if (curTab == UPGRADE) return initUpgradePetTab();
  hideAllTabs();
  if (curTab == EQUIPMENT) {
    showInfoUser();
    equipTabManager->OnActiveTab();
  } else {
    runeTabManager->SetActive(true);
    runeTabManager->OnShow(logic().petUser);
    showRuneInfoUser();
  }
}

void UIUpgradePetManager::hideAllTabs() {
  equipTabManager->SetActive(false);
  evolveManager->SetActive(false);
  transUpgradeTab->SetActive(false);
  transEffectLevel->SetActive(false);
  runeTabManager->SetActive(false);
  transInfoPet->SetActive(false);
}

void UIUpgradePetManager::onToggle(TYPE_TAB tab, bool isOn) {
  if (!isOn || isNotPetMode || tab == curTab) return;
  // A refused toggle that stayed on could not be tapped again.
  if (!mayTurnTo(tab)) return toggleOf(curTab)->SetIsOn(true);
  curTab = tab;
  openCurrentTab();
  if (tab == EQUIPMENT) OnToggleEquipment.Take()();
  PlayButtonSound();
}

bool UIUpgradePetManager::mayTurnTo(TYPE_TAB tab) const {
  if (tab == RUNE && !mayOpenRunes()) return false;
  if (tab != EQUIPMENT) return !InDetailTutorial();
  if (TutorialState::STEP_TUTORIAL == DetailStep::kOpenEquipment && !OnToggleEquipment) {
    Log::Debug("ko pass dc");
    return false;
  }
  return !TutorialState::CheckBlockByTutorial(DetailStep::kLevelUp, DetailStep::kAutoWear, DetailStep::kSecondLevelUp);
}

bool UIUpgradePetManager::mayOpenRunes() const {
  return logic().petMod->Type >= kFirstTypeWithRunes && PassesLevelGate(kRuneModule);
}

void UIUpgradePetManager::ShowEffectAfterUpgrade(const JsonMap& gains, bool onlyText) {
  showStatTexts(gains, kGainSeconds);
  if (onlyText) return;
  hideAllEffects();
  transEffectContain->SetActive(true);
  hideEffectHolderAfter(kGainSeconds);
}

void UIUpgradePetManager::ShowEffectAfterUpgradeRune(const JsonMap& gains, bool isEffect) {
  transEffectUpgradeRune->SetActive(false);
  showStatTexts(gains, kGainSeconds);
  transEffectUpgradeRune->SetActive(isEffect);
  logic().CheckAllSkillNotify();
}

void UIUpgradePetManager::ShowEffectAfterWearEquip(const JsonMap& gains, bool isEffect) {
  transEffectWearEquip->SetActive(false);
  showStatTexts(gains, kWearGainSeconds);
  transEffectWearEquip->SetActive(isEffect);
}

void UIUpgradePetManager::ShowEffectAfterEvolve(const JsonMap& gains) {
  showStatTexts(gains, kGainSeconds);
  const Ref<Node> effect =
      takeEffect(NamePrefabConstant::PrefabEffectEvolve, transContainerEffectEvolve, kEvolveEffectScale);
  effect->GetInChildren<Skeleton>()->Animation()->Play("animation");
  PoolEquipController::Instance().AddToPool(effect, kEvolveSeconds);
  hideEffectHolderAfter(kEvolveSeconds);
}

void UIUpgradePetManager::showStatTexts(const JsonMap& gains, float seconds) {
  const Ref<Node> effect = takeEffect(NamePrefabConstant::PrefabEffectUpgradePet, transContainerEffectChiSo, 1);
  const Ref<EffectTextUpgrade> texts = effect->Get<EffectTextUpgrade>();
  texts->InitChiSo(gains);
  texts->RunEffect(false);
  PoolEquipController::Instance().AddToPool(effect, seconds);
}

void UIUpgradePetManager::hideAllEffects() {
  for (const Ref<Node>& effect :
       {transEffectContain, transEffectLevel, transEffectWearEquip, transEffectUpgradeRune, transEffectUpgradeSkill}) {
    effect->SetActive(false);
  }
  for (const Ref<Node>& row : transSkills) row->Find("Effect")->SetActive(false);
}

void UIUpgradePetManager::hideEffectHolderAfter(float seconds) {
  effectHiding.Stop();
  effectHiding = StartRoutine(hideEffectHolder(seconds));
}

Routine UIUpgradePetManager::hideEffectHolder(float delay) {
  co_await Seconds(delay);
  transEffectContain->SetActive(false);
}

// The pet house's second row holds the veteran's own pets, whose detail has its tabs; the first, pets to collect.
SCREEN_WITHOUT_ROUTE(EquipmentManager, "a tab of a pet's detail",
                     {"PetHouse",
                      {"PetHouseLayout/newScrollRect/Viewport/Content/Cell 1/petHouseItems/Card", "btnEquipment"}})
SCREEN_WITHOUT_ROUTE(TooltipBranchSoulController, "a tab of a pet's detail",
                     {"PetHouse",
                      {"PetHouseLayout/newScrollRect/Viewport/Content/Cell 1/petHouseItems/Card", "btnBranchSoul"}})

}  // namespace vorn
