/*
 * Runs the collection screen: it switches between the pets' and guardians' tabs, keeps their red
 * dots, and leads on to other screens. OnShow forgets the current tab and opens the requested one;
 * the pets' tab then resets its filter and builds its list, at once or when the star table has
 * arrived. OnClickBtnClose asks the tutorial, shows the home screen and ends in OnClose, whereas
 * links that lead elsewhere go to OnClose without showing home. The cards report back through
 * static actions that are pointed at this screen when it is created.
 */
#include "pets/house/pet_house_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/pet_branch.h"
#include "core/game_static.h"
#include "core/player/home_state.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_pet.h"
#include "core/utilities/elements.h"
#include "core/utilities/scene.h"
#include "engine/scene/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "pets/exchange/exchange_pet_controller.h"
#include "pets/guardian/ug_item_select.h"
#include "pets/house/pet_house_item.h"
#include "pets/house/pet_house_scroller.h"
#include "pets/house/pet_readiness.h"
#include "shop/altar/altar_controller.h"

namespace vorn {

REGISTER_COMPONENT(PetHouseController)

namespace {

constexpr int kBackBarOrder = 10;
constexpr int kOwnOrder = -1;

// A step above 0 is running and one below 0 means finished. At exactly 0 both tests are false: the
// links work, but scrolling and the guardians' tab stay locked.
bool tutorialRuns() { return TutorialState::STEP_TUTORIAL > 0; }
bool tutorialIsOver() { return TutorialState::STEP_TUTORIAL < 0; }

// A toggle also reports being switched off. Without this filter, changing tabs would run the
// handler of the tab that is being left as well.
Action<bool> whenSwitchedOn(Action<> action) {
  return [action](bool on) {
    if (on) action();
  };
}

}  // namespace

// These actions are static and outlive the screen, so handlers left from before a reload would
// otherwise still run after it. The unqualified OnComplete is the house's own, not that of the
// cards.
void PetHouseController::DisposeEvent() {
  PetHouseItem::OnActionClick.Clear();
  OnCompleteLoadFirstPetTutorial.Clear();
  OnComplete.Clear();
  OnClosePetHouse.Clear();
}
ON_RELOAD(PetHouseController::DisposeEvent)

void PetHouseController::OnCreate() {
  GameUtilities::CreateBackComponent(GetNode())->InitData(Bind(this, &PetHouseController::OnClickBtnClose),
                                                          Bind(this, &PetHouseController::onClickButtonHelp),
                                                          kBackBarOrder);
  bindControls();
  createGuardianCards();
  SoundController::Instance().AddSoundFromBundle(
      AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::PET_HOUSE));
  // Assigned rather than added: the actions are static, and with += a second house would make one
  // tap send two combine requests.
  PetHouseItem::OnSummonPet = Bind(this, &PetHouseController::onClickSummonPet);
  PetHouseItem::OnComplete = Bind(this, &PetHouseController::checkNotifyPetHouseItem);
}

void PetHouseController::bindControls() {
  // The index is cast straight to the branch, so the toggles must be listed in the order of
  // Enums::PetBranch.
  for (int index = 0; index < std::ssize(listToggle); ++index) {
    const std::string branch = GameUtilities::EnumToBranch(static_cast<Enums::PetBranch>(index));
    listToggle[index]->OnValueChanged += whenSwitchedOn(Bind(this, &PetHouseController::onChangeBranch, branch));
  }
  btnTabPet->OnValueChanged += whenSwitchedOn(Bind(this, &PetHouseController::onOpenTabPet));
  btnTabGuardian->OnValueChanged += whenSwitchedOn(Bind(this, &PetHouseController::onOpenTabGuardian));
  btnCloseHelp->OnClick += Bind(this, &PetHouseController::onClickCloseHelp);
  btnGetPet->OnClick += Bind(this, &PetHouseController::OnClickGetNewPet);
  btnAltar->OnClick += Bind(this, &PetHouseController::onShowAltar);
  btnPetBoost->OnClick += Bind(this, &PetHouseController::onShowPetBoost);
  btnExchangPet->OnClick += Bind(this, &PetHouseController::onShowExchangePet);
}

// Makes one card for every configured guardian, owned or not, and runs once. The cards get their
// contents later, from refreshGuardianCards, so they can be filled again without being rebuilt.
void PetHouseController::createGuardianCards() {
  for (const auto& [id, model] : GameStatic::ConfigGuardianModel) {
    const Ref<UGItemSelect> card = prefabGuardian->Clone(transGuardianContainer)->Get<UGItemSelect>();
    card->Id = id;
    card->OnSelect += Bind(this, &PetHouseController::onSelectGuardianComplete);
    card->OnSummonGuardian += Bind(this, &PetHouseController::onSummonGuardianHandle);
    card->OnNotifyUpgrade += Bind(this, &PetHouseController::showNotifyTabGuardian);
    selectGuardianItems.push_back(card);
  }
}

// Any tab other than TAB_PET opens the guardians.
void PetHouseController::OnShow(int tab) {
  MainGameController& game = MainGameController::Instance();
  gameObjectLockClick->SetActive(false);
  game.HideInfoUser();
  SetActive(true);
  btnTabGuardian->SetInteractable(tutorialIsOver());
  // Even the current tab is opened afresh, so that the pets' tab asks for the star table that it lacks.
  curTab = 0;
  if (tab == TAB_PET) {
    onOpenTabPet();
  } else {
    onOpenTabGuardian();
  }
  checkNotifyTabPet();
  checkNotifyTabGuardian();
  game.HideHome();
  AddActionBack(Bind(this, &PetHouseController::OnClickBtnClose));
}

// Goes round OnShow, so neither the filter nor the order is rebuilt; the cards are only filled
// again from the list as it stands.
void PetHouseController::ReShowPetHouse() {
  SetActive(true);
  optimizeScrollView->Reload();
  AddActionBack(Bind(this, &PetHouseController::OnClickBtnClose));
}

// The toggle is set without notifying, as its handler is what leads here.
void PetHouseController::showTab(int tab) {
  curTab = tab;
  (tab == TAB_PET ? btnTabPet : btnTabGuardian)->SetIsOnWithoutNotify(true);
  transListPet->SetActive(tab == TAB_PET);
  transPetBar->SetActive(tab == TAB_PET);
  transListGuardian->SetActive(tab == TAB_GUARDIAN);
  // The recycled list stays hidden until showPets turns it on, which may have to wait for the star
  // table.
  optimizeScrollView->SetActive(false);
  transHelpCanvas->SetActive(false);
}

// Does nothing when the tab is already open; OnShow gets past this by setting curTab to 0 first.
void PetHouseController::onOpenTabPet() {
  if (curTab == TAB_PET) return;
  showTab(TAB_PET);
  // Both lists are locked until the tutorial is over, so that cards cannot be scrolled away from
  // where it expects them.
  scrollRectPet->SetVertical(tutorialIsOver());
  newScrollRect->SetVertical(tutorialIsOver());
  resetFilter();
  // The table is fetched only while it is empty. onStarTable stores it and then calls InitAllPet
  // itself, so both ways end in the same place.
  if (!DataUpgradeConfig::StarConfig.IsNullOrEmpty()) return InitAllPet();
  ServiceHelper::Instance().Waited().OnGetDataConfigAwaken(WhenAccepted(Bind(this, &PetHouseController::onStarTable)));
}

// While the tutorial runs, only the first toggle can be used; the loop locks that one too, so it
// is unlocked afterwards. It is switched on without notifying, because the caller goes on to build
// the list itself.
void PetHouseController::resetFilter() {
  currChoseBranch = PetBranch::NONE;
  for (const Ref<Toggle>& toggle : listToggle) toggle->SetInteractable(!tutorialRuns());
  listToggle.front()->SetInteractable(true);
  listToggle.front()->SetIsOnWithoutNotify(true);
}

void PetHouseController::onOpenTabGuardian() {
  if (curTab == TAB_GUARDIAN) return;
  showTab(TAB_GUARDIAN);
  refreshGuardianCards();
}

void PetHouseController::refreshGuardianCards() {
  for (const Ref<UGItemSelect>& card : selectGuardianItems) card->InitData();
}

bool PetHouseController::CheckCanEvolve(const Shared<UserPet>& pet) { return PetReadiness::CheckCanEvolve(*pet); }

void PetHouseController::checkNotifyTabPet() { transNotifyTabPet->SetActive(PetReadiness::AnyPetToCombine()); }

void PetHouseController::checkNotifyTabGuardian() { showNotifyTabGuardian(PetReadiness::AnyGuardianToImprove()); }

// Called through PetHouseItem::OnComplete whenever a card is filled, so listPetCheckNotify has to
// be up to date before that. A pet outside the line-up gets no dot, even if it could be improved.
void PetHouseController::checkNotifyPetHouseItem(PetHouseItem& card, const UserPet& pet) {
  const bool inLineUp = std::count(listPetCheckNotify.begin(), listPetCheckNotify.end(), pet.Id) > 0;
  card.ShowNotifyUpgrade(inLineUp && PetReadiness::checkNotifyUpgradePet(pet));
}

// Refused at the listed steps, so a tutorial that wants to leave must move its step on first. Home
// is shown before OnClose, whose handlers may point at something there.
void PetHouseController::OnClickBtnClose() {
  if (TutorialState::CheckBlockByTutorial(1200, 1201, 1202, 2000, 2001, 2002, 2005, 3400, 3600)) return;
  MainGameController::Instance().ShowHome();
  OnClose();
}

void PetHouseController::OnClose() {
  RemoveBasicModule();
  SetActive(false);
  // The handlers are taken out before they run, so each runs for one closing only.
  OnClosePetHouse.Take()();
}

void PetHouseController::OnClickGetNewPet() {
  if (tutorialRuns()) return;
  OnClose();
  MainGameController::Instance().ShowSummonPet();
  PlayButtonSound();
}

// The house stays open beneath the exchange and closes when that reports completion. Assigning
// replaces a handler left by an earlier visit.
void PetHouseController::onShowExchangePet() {
  if (tutorialRuns()) return;
  ExchangePetController::OnComplete = Bind(this, &PetHouseController::OnClose);
  MainGameController::Instance().ShowExchangePet(Enums::TypeExChange::None);
}

// The house closes only when the altar has been set up. Handlers still waiting for the home screen
// are dropped, so they will not run when it is next shown.
void PetHouseController::onShowAltar() {
  if (tutorialRuns()) return;
  AltarController::OnInitComplete += Bind(this, &PetHouseController::OnClose);
  HomeState::OnShowHomeComplete.Clear();
  HomeState::OnShowRating.Clear();
  MainGameController::Instance().ShowAltar();
}

void PetHouseController::onShowPetBoost() {
  if (!tutorialRuns()) MainGameController::Instance().ShowBoostPet(kOwnOrder);
}

// For the pets, the back action of the house is swapped for that of the help, so that going back
// closes the help first and not the whole screen. The guardians' help is a screen of its own and
// needs no swap.
void PetHouseController::onClickButtonHelp() {
  if (tutorialRuns()) return;
  if (curTab == TAB_GUARDIAN) return MainGameController::Instance().ShowHelp("upgrade_guardian");
  transHelpCanvas->SetActive(true);
  removeActionBack(Bind(this, &PetHouseController::OnClickBtnClose));
  AddActionBack(Bind(this, &PetHouseController::onClickCloseHelp));
}

// Undoes the swap made by onClickButtonHelp; without it, going back would no longer close the
// house.
void PetHouseController::onClickCloseHelp() {
  removeActionBack(Bind(this, &PetHouseController::onClickCloseHelp));
  AddActionBack(Bind(this, &PetHouseController::OnClickBtnClose));
  transHelpCanvas->SetActive(false);
}

}  // namespace vorn
