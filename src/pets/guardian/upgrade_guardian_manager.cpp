// The guardian screen's frame: the model, the tabs, the top bar and leaving.

#include "pets/guardian/upgrade_guardian_manager.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/config/guardian_model.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "pets/guardian/ug_evolve_guardian.h"
#include "pets/guardian/ug_item_skill.h"
#include "pets/house/pet_readiness.h"
#include "shop/buy_gold_controller.h"
#include "ui/lists/hold_button_event.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/evolve_sprite.h"

namespace vorn {

REGISTER_COMPONENT(UpgradeGuardianManager)
ON_RELOAD(UpgradeGuardianManager::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 10;
constexpr int kTopBarOrder = 100;
constexpr int kSkin = 1;
constexpr int kModelOrder = 5;
constexpr float kModelScale = 0.8f;

// For leaving towards another screen. The callback is cleared first because `HideUpgradeGuardian`
// ends in `OnClose`, which would otherwise run it and bring up whatever was waiting for the
// player's return.
void closeWithoutCallback() {
  UpgradeGuardianManager::OnCloseCallBack.Clear();
  MainGameController::Instance().HideUpgradeGuardian();
}

// This screen stays open until the hunt's `OnComplete` runs, and closes then.
void goHunting() {
  HuntGuardianController::OnComplete += closeWithoutCallback;
  MainGameController::Instance().ShowHuntGuardian();
}

}  // namespace

// Both lists are static and outlive the screen object. Without this, callbacks added before a
// reload would still run afterwards.
void UpgradeGuardianManager::DisposeEvent() {
  OnCloseCallBack.Clear();
  OnComplete.Clear();
}

// The handlers are added with `+=`, so they belong here and not in `OnShow`, where each showing
// would add them once more and a single click would run them several times.
void UpgradeGuardianManager::OnCreate() {
  using Self = UpgradeGuardianManager;
  if (!backComponent) backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &Self::onClickBtnBack), Bind(this, &Self::onShowHelp), kBackBarOrder);
  btnTabUpgrade->OnValueChanged += Bind(this, &Self::onClickBtnTabUpgrade);
  btnTabSkill->OnValueChanged += Bind(this, &Self::onClickBtnTabSkill);
  btnUpgrade->AddEventListener(Bind(this, [this](const JsonValue&) { upgradeLevel(false); }),
                               Bind(this, [this](const JsonValue&) { upgradeLevel(true); }));
  btnUpgradeSkill->AddEventListener(Bind(this, [this](const JsonValue&) { upgradeSkill(false); }),
                                    Bind(this, [this](const JsonValue&) { upgradeSkill(true); }));
  for (const Ref<UGItemSkill>& item : itemSkills) item->OnClick += Bind(this, &Self::onClickIconSkill);
  EvolveGuardianController->OnClose += Bind(this, &Self::onCloseEvolve);
}

void UpgradeGuardianManager::OnDisable() { GameUtilities::ClearTransform(transPetContainer); }

void UpgradeGuardianManager::OnShow(int id) {
  MainGameController::Instance().HideHome();
  SetActive(true);
  EvolveGuardianController->SetActive(false);
  transEffectUpgrade->SetActive(false);
  onSelectGuardianComplete(id);
  isChange = false;
  // The list is taken when the delayed function runs, not when it is scheduled, so callbacks added
  // in between run too.
  StartRoutine(GameUtilities::DelayFunction(Action<>([] { OnComplete.Take()(); })));
  AddActionBack(Bind(this, &UpgradeGuardianManager::onClickBtnBack));
  // Guardian ids run from 1 to the number of models, and the next button stops there: with 11
  // models it does nothing at 11.
  TOTAL_GUARDIAN = static_cast<int>(GameStatic::ConfigGuardianModel.size());
}

int UpgradeGuardianManager::petId() const { return GameConstants::GuardianPetId(curID); }

// Serves both the first showing and the next and previous buttons. The id, the record and the
// ownership flag are set first, since the tabs, the model and the dots are drawn from them.
void UpgradeGuardianManager::onSelectGuardianComplete(int id) {
  curID = id;
  uGuardian = GameUtilities::GetUserGuardianById(id);
  // A record alone does not mean ownership, as it may exist with another `Stat`. Whoever reads
  // `uGuardian` through this flag is also spared a null record.
  isHaveGuardian = uGuardian && uGuardian->Stat == 1;
  const Shared<GuardianModel> model = GameUtilities::GetGuardianModelById(id);
  txtName->SetText(model ? model->Name : "");

  transUpgradeGuardian->SetActive(true);
  btnTabUpgrade->SetIsOn(true);
  // Called outright because the toggle's handler returns early when the upgrade tab is already
  // current, which would leave the previous guardian's values on it.
  onShowTabUpgrade();
  onShowPet();
  btnTabSkill->SetInteractable(isHaveGuardian);
  btnTabSkill->GetComponent<EffectScaleClick>()->SetEnabled(isHaveGuardian);
  checkNotifyTab();
}

void UpgradeGuardianManager::onShowPet() {
  transLoading->SetActive(true);
  // The id is bound at the time of the request, so that `initPet` can tell which guardian an
  // answer belongs to.
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(petId(), kSkin)},
                                                Enums::TypeLoading::None, false,
                                                Bind(this, &UpgradeGuardianManager::initPet, curID));
}

void UpgradeGuardianManager::initPet(int id) {
  // Drops a load that the player has moved past. If guardian 2 was requested and 3 is shown by the
  // time it arrives, 2 differs from `curID` and nothing is built.
  if (id != curID) return;
  // The old model stays in place until the new one is ready to be cloned, and is removed here so
  // that two never overlap.
  GameUtilities::ClearTransform(transPetContainer);
  const Ref<Node> model = PetController::CloneModel(petId(), kSkin, transPetContainer, kModelScale);
  if (!model) return;
  const Ref<Skeleton> skeleton = model->GetInChildren<Skeleton>(/*includeInactive=*/true);
  skeleton->SetSortingLayer("LayerUI");
  skeleton->SetSortingOrder(kModelOrder);
  transLoading->SetActive(false);
}

void UpgradeGuardianManager::checkNotifyTab() {
  btnTabUpgrade->GetNode()->Find("notify")->SetActive(isHaveGuardian && PetReadiness::CanLevelGuardian(*uGuardian));
  btnTabSkill->GetNode()->Find("notify")->SetActive(isHaveGuardian && PetReadiness::CanRaiseGuardianSkill(*uGuardian));
}

// The second currency follows `curTab`, so this has to run after the tab has changed. The old
// actions are cleared first, or those of both tabs would pile up.
void UpgradeGuardianManager::showTopBar() {
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gold, Bind(this, &UpgradeGuardianManager::onClickGoldPlus));
  InfoUser::AddAction(curTab == TAB_SKILL ? InfoUser::Kind::FlowerGuardian : InfoUser::Kind::FruitGuardian, goHunting);
  MainGameController::Instance().ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
}

void UpgradeGuardianManager::onClickGoldPlus() {
  MainGameController::Instance().AddActionButtonGoldInModule([] {
    // Here the player does not come back to this screen, so the shop's `OnClose` is cleared too.
    // Otherwise it would draw the top bar for a screen already closed.
    closeWithoutCallback();
    BuyGoldController::OnClose.Clear();
  });
  // Assigned, not added, so repeated clicks leave a single handler.
  BuyGoldController::OnClose = Bind(this, &UpgradeGuardianManager::showTopBar);
}

void UpgradeGuardianManager::finishUpgrade(const JsonMap& data, const char* position, const std::string& item) {
  for (const auto counter : {InfoUser::Kind::Gold, InfoUser::Kind::FruitGuardian, InfoUser::Kind::FlowerGuardian}) {
    HomeNotices::RefreshCounter(counter);
  }
  isChange = true;
  checkNotifyTab();
}

void UpgradeGuardianManager::onClickBtnTabUpgrade(bool isOn) {
  // The toggle also reports being switched off, and being switched on by code. Neither that nor a
  // tap on the current tab should redraw it or play the sound.
  if (!isOn || curTab == TAB_UPGRADE) return;
  onShowTabUpgrade();
  PlayButtonSound();
}

void UpgradeGuardianManager::onClickBtnTabSkill(bool isOn) {
  if (!isOn || curTab == TAB_SKILL) return;
  onShowTabSkill();
  PlayButtonSound();
}

void UpgradeGuardianManager::onClickBtnNextPet() {
  if (curID >= TOTAL_GUARDIAN) return;
  PlayButtonSound();
  onSelectGuardianComplete(curID + 1);
}

void UpgradeGuardianManager::onClickBtnPrePet() {
  if (curID <= 1) return;
  PlayButtonSound();
  onSelectGuardianComplete(curID - 1);
}

void UpgradeGuardianManager::onShowHelp() { MainGameController::Instance().ShowHelp("upgrade_guardian"); }

// The player's own way out. Home is shown here and not in `OnClose`, which also serves callers
// that lead elsewhere. The pet house's notice is checked again only after something was raised.
void UpgradeGuardianManager::onClickBtnBack() {
  MainGameController::Instance().ShowHome();
  if (isChange) MainGameController::Instance().CheckNotifyPetHouse();
  OnClose();
}

void UpgradeGuardianManager::OnClose() {
  RemoveBasicModule();
  // Taking the list also empties it, so a second close runs nothing.
  OnCloseCallBack.Take()();
  SetActive(false);
}

}  // namespace vorn
