// The pet detail's top bar, and the ways from it to other screens.

#include "app/chat_notices.h"
#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "campaign/map/campaign_controller.h"
#include "core/config/pet_model.h"
#include "home/info_user.h"
#include "modes/pve/tower/tower_controller.h"
#include "net/realtime/sfs_chat.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/exchange/exchange_legend_pet_controller.h"
#include "pets/exchange/exchange_pet_controller.h"
#include "pets/house/pet_house_controller.h"
#include "pets/summon/summon_pet_manager.h"
#include "shop/altar/altar_controller.h"
#include "shop/buy_gold_controller.h"

namespace vorn {
namespace {

using Counter = Enums::InfoUserView;

constexpr int kTopBarOrder = 100;
/// Pieces of this type and above come from the legend exchange, not from summons.
constexpr int kFirstLegendType = 6;

MainGameController& router() { return MainGameController::Instance(); }

/// The plus buttons lead away from the screen, so a line-up that is waiting behind it gets none.
void showTopBar(std::initializer_list<std::pair<Counter, Action<>>> counters) {
  InfoUser::ClearAction();
  for (const auto& [counter, plus] : counters) {
    InfoUser::AddAction(counter, UpgradePetManager::JUST_UPGRADE ? Action<>() : plus);
  }
  router().ShowInfoUserVer2(kTopBarOrder, false);
}

Action<> towerPlus(Action<> leave) {
  return [leave] {
    TowerController::OnComplete += leave;
    router().ShowTower();
  };
}

void closePetHouse() {
  PetHouseController::OnClosePetHouse.Clear();
  if (router().petHouseController) router().petHouseController->OnClose();
}

void hideDetailAndPetHouse() {
  router().HideUpgradePet({});
  router().HidePetHouse();
}

void leaveRuneTab() {
  PetHouseController::OnClosePetHouse.Clear();
  hideDetailAndPetHouse();
}

/// Closing the awakening leads back to the pet, not home.
void giveWayToAwakening(int petId) {
  hideDetailAndPetHouse();
  AwakenPetManager::OnClose -= Bind(&router(), &MainGameController::ShowInfoUserInHome);
  AwakenPetManager::OnClose += [petId] {
    router().mUpgradePet->AddPetChangedData(petId);
    router().OnShowUpgradePet(petId, true);
  };
}

}  // namespace

void UIUpgradePetManager::showInfoUser() {
  const Action<> leave = Bind(this, &UIUpgradePetManager::closeWithPetHouse);
  const auto campaignPlus = [leave] {
    CampaignController::OnComplete += leave;
    router().ShowCampaign();
  };
  showTopBar({{Counter::StoneEvolve, towerPlus(leave)},
              {Counter::Gold, goldPlus(leave, &UIUpgradePetManager::showInfoUser)},
              {StoneCounterOf(logic().CurrentPetBranch()), campaignPlus}});
}

void UIUpgradePetManager::showRuneInfoUser() {
  const auto altarPlus = [] {
    AltarController::OnInitComplete += leaveRuneTab;
    router().ShowAltar();
  };
  showTopBar({{Counter::Gem, towerPlus(leaveRuneTab)},
              {Counter::Gold, goldPlus(leaveRuneTab, &UIUpgradePetManager::showRuneInfoUser)},
              {Counter::GemSoul, altarPlus}});
}

// The gold shop opens over this screen; `leave` is for a player who goes on from there to the gem shop.
Action<> UIUpgradePetManager::goldPlus(Action<> leave, void (UIUpgradePetManager::*showBar)()) {
  return Bind(this, [this, leave, showBar] {
    router().AddActionButtonGoldInModule([leave] {
      leave();
      BuyGoldController::OnClose.Clear();
    });
    BuyGoldController::OnClose = Bind(this, showBar);
  });
}

void UIUpgradePetManager::closeWithPetHouse() {
  RemoveBasicModule();
  router().ForceHideUpgradePet();
  closePetHouse();
}

void UIUpgradePetManager::stepToPet(bool forward) {
  const Ref<PetHouseController> house = router().petHouseController.Get();
  if (!isCreatePetComplete || InDetailTutorial() || !house) return;
  const int id = forward ? house->GetIDNextPet(curIDPet) : house->GetIDPrePet(curIDPet);
  if (id == curIDPet) return;
  logic().LoadInfoPet(id, true, static_cast<int>(curTab));
  PlayButtonSound();
}

bool UIUpgradePetManager::mayLeave() const { return isCreatePetComplete && !InTutorial(); }

void UIUpgradePetManager::goToAwaken() {
  if (!mayLeave()) return;
  if (!router().CheckRequirePetOpenAwaken()) return ShowBubble("require_pet_to_open_function");
  router().ShowUpgradeAwakenPet(curIDPet, [petId = curIDPet] { giveWayToAwakening(petId); });
}

void UIUpgradePetManager::onShowStory() {
  if (mayLeave()) router().dev4Module->InitPetLoreLayout(logic().petMod->Story);
}

void UIUpgradePetManager::onClickSharePet() {
  if (InTutorial()) return;
  transSharePetBox->SetActive(true);
  btnMaskShare->SetActive(true);
}

void UIUpgradePetManager::hideSharePetBox() {
  transSharePetBox->SetActive(false);
  btnMaskShare->SetActive(false);
}

void UIUpgradePetManager::onClickShareToGuild() {
  if (InTutorial()) return;
  hideSharePetBox();
  ChatNotices::OnSharePet(curIDPet, ChatChannel::Club);
}

void UIUpgradePetManager::onClickShareToWorld() {
  if (InTutorial()) return;
  hideSharePetBox();
  ChatNotices::OnSharePet(curIDPet, ChatChannel::All);
}

void UIUpgradePetManager::onClickPiecePlus() {
  if (InTutorial() || UpgradePetManager::JUST_UPGRADE) return;
  if (logic().petMod->Type >= kFirstLegendType) {
    ExchangePetController::OnComplete += Bind(this, &UIUpgradePetManager::closeWithPetHouse);
    ExchangeLegendPetController::IDPetLegendPrior = logic().petMod->Id;
    return router().ShowExchangePet(Enums::TypeExChange::Legend);
  }
  SummonPetManager::OnComplete += Bind(this, [this] {
    RemoveBasicModule();
    SetActive(false);
    closePetHouse();
  });
  router().ShowSummonPet();
}

void UIUpgradePetManager::onClickButtonHelp() {
  if (InDetailTutorial()) return;
  router().ShowHelp("upgrade_pet");
  PlayButtonSound();
}

void UIUpgradePetManager::AddBackAction() { AddActionBack(Bind(this, &UIUpgradePetManager::onCloseModuleClick)); }

void UIUpgradePetManager::onCloseModuleClick() {
  if (InDetailTutorial()) return;
  if (!isCreatePetComplete) return AddBackAction();
  unloadModelBundle();
  logic().OnClose();
  PlayButtonSound();
  RemoveBasicModule();
}

}  // namespace vorn
