/*
 * Opens the exchange screen, switches between its three tabs and keeps the elixir and legend stone
 * counters current. InitData asks the server for the state, and getInfoExchangePetComplete stores
 * it and shows the first tab. From then on showTab is the single way to change tabs: it hides all
 * of them and wakes one. The swap and the super exchange share the selectPet panel, so each takes
 * over its callback when shown. OnCloseModule runs the closing callbacks and unhooks the screen.
 */
#include "pets/exchange/exchange_pet_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "pets/exchange/exchange_legend_pet_controller.h"
#include "pets/exchange/exchange_pet_select.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "pets/exchange/exchange_super_pet_controller.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "shop/altar/altar_controller.h"

namespace vorn {

REGISTER_COMPONENT(ExchangePetController)

namespace {

constexpr int kBackBarOrder = 10;
constexpr int kTopBarOrder = 100;

/// Closes the screen under another one, without bringing the home screen back. Until that one is up, and it may never
/// be, the way home must stay.
void giveWay() {
  ExchangePetController::OnClose.Clear();
  MainGameController::Instance().HideExchangePet();
}

}  // namespace

// These actions are static and outlive the screen object, so a reload has to empty them, or
// callbacks from before it would stay attached.
void ExchangePetController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
  ExchangeSuperPetController::OnUpdateExchangeComplete.Clear();
}
ON_RELOAD(ExchangePetController::DisposeEvent)

void ExchangePetController::OnCreate() {
  btnSelect->OnClick += Bind(this, &ExchangePetController::onClickSelect);
  btnPet->OnClick += Bind(this, &ExchangePetController::onClickSelect);
  btnExchange->OnClick += Bind(this, &ExchangePetController::onClickExchange);
  btnConfirm->OnClick += Bind(this, &ExchangePetController::onClickConfirm);
  btnCancel->OnClick += Bind(this, &ExchangePetController::onClickCancel);
  btnElixirPlus->OnClick += Bind(this, &ExchangePetController::onGotoAltar);
  btnLegendStonePlus->OnClick += Bind(this, &ExchangePetController::onClickLegendStonePlus);
  GameUtilities::CreateBackComponent(GetNode())->InitData(Bind(this, &ExchangePetController::OnClickClose), {},
                                                          kBackBarOrder);
}

// The old swap is wiped while the screen is hidden, so a reopened screen does not show the last
// pets. The tab wish is kept in typeExChangeAuto because the tab can be chosen only once the
// answer is in.
void ExchangePetController::InitData(Enums::TypeExChange typeExchange) {
  typeExChangeAuto = typeExchange;
  SetActive(false);
  resetUI();
  ServiceHelper::Instance().Waited().GetInfoExchangePet(
      WhenAccepted(Bind(this, &ExchangePetController::getInfoExchangePetComplete)));
  // Assigned rather than added, so opening the screen again replaces the earlier binding instead
  // of refreshing twice.
  ExchangeSuperPetController::OnUpdateExchangeComplete = Bind(this, &ExchangePetController::updateExchangeSuperPet);
  updateExchangeSuperPet();
}

void ExchangePetController::getInfoExchangePetComplete(const JsonMap& answer) {
  // Take empties the action as it hands the callbacks over, so they run for this opening and not
  // for the next.
  OnComplete.Take()();
  InfoUser::ClearAction();
  MainGameController::Instance().ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
  SetActive(true);
  takeBackKey();

  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  // The holding must be set before updateExchangeSuperPet, which prints UserInfo::Elixir.
  SetHolding(UserInfo::Elixir, ReadCount(data, ServerKey::ELIXIR), ServerKey::ELIXIR);
  updateExchangeSuperPet();
  costExchange = data.GetInt("fee_elixir").Value();
  cacheDataExchange = data.GetDictionary("pet_switch");
  showTab(typeExChangeAuto == Enums::TypeExChange::Legend ? TAB_EXCHANGE_LEGEND_PET : TAB_EXCHANGE_PET);
}

// The swap calls this again on phase changes, so the screen's registration is removed before it is
// added anew.
void ExchangePetController::takeBackKey() {
  RemoveBasicModule();
  AddActionBack(Bind(this, &ExchangePetController::OnClickClose));
}

void ExchangePetController::onClickTab(int tab) {
  if (tab != curTab) showTab(tab);
}

void ExchangePetController::showTab(int tab) {
  // curTab is set before a toggle is switched on. Should the toggle report back to onClickTab, the
  // tab already matches and nothing is shown twice.
  curTab = tab;
  hideAllTab();
  detectTypeUserInforShow();
  if (tab == TAB_EXCHANGE_PET) {
    togExchangePetTab->SetIsOn(true);
    showSwapTab();
  } else if (tab == TAB_EXCHANGE_SUPER_PET) {
    togExchangeSuperPetTab->SetIsOn(true);
    exchangeSuperPet->OnShow(selectPet);
  } else {
    togExchangeLegendPetTab->SetIsOn(true);
    exchangeLegendPet->OnShow();
  }
}

void ExchangePetController::hideAllTab() {
  selectPet->SetActive(false);
  transExchangePet->SetActive(false);
  exchangeSuperPet->OnHide();
  exchangeLegendPet->OnHide();
}

// The legend tab shows legend stones and the other two show elixir, so curTab must already hold
// the new tab here.
void ExchangePetController::detectTypeUserInforShow() {
  goUserInfoLegendStone->SetActive(curTab == TAB_EXCHANGE_LEGEND_PET);
  goUserInfoElixir->SetActive(curTab != TAB_EXCHANGE_LEGEND_PET);
  ShowLegendStoneUserInfo();
}

void ExchangePetController::ShowLegendStoneUserInfo() {
  txtLegendStone->SetText(std::to_string(GameUtilities::GetUserStoneByType(StoneBranch::Legend)));
}

void ExchangePetController::showElixir() {
  HomeNotices::RefreshCounter(Enums::InfoUserView::Elixir);
  txtElixir->SetText(std::to_string(UserInfo::Elixir.Value()));
}

void ExchangePetController::updateExchangeSuperPet() {
  transNotifyExchangeSuper->SetActive(MainGameController::Instance().CheckNotifyExchangeSuperPet());
  showElixir();
}

void ExchangePetController::onGotoAltar() {
  // The gate comes first, so a refused player leaves no callbacks behind on the altar.
  if (!PassesLevelGate("altar")) return;
  MainGameController& game = MainGameController::Instance();
  // Hooked up before ShowAltar, so that an altar that is ready at once still closes this screen.
  AltarController::OnInitComplete += &giveWay;
  game.ShowAltar();
  AltarController::OnClose += Bind(&game, &MainGameController::ShowInfoUserInHome);
}

void ExchangePetController::onClickLegendStonePlus() {
  WishingWheelController::OnComplete += &giveWay;
  if (const Ref<HomeController> home = MainGameController::Instance().homeController.Get())
    home->OnShowWishingWheelGold();
}

void ExchangePetController::OnClickClose() {
  PlayButtonSound();
  OnCloseModule();
}

void ExchangePetController::OnCloseModule() {
  // The callbacks are taken out before they run, so one that leads back here finds OnClose empty
  // and does not run a second time.
  OnClose.Take()();
  ExchangeSuperPetController::OnUpdateExchangeComplete.Clear();
  RemoveBasicModule();
  SetActive(false);
}

}  // namespace vorn
