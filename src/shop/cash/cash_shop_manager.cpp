/*
 * Runs the cash shop window: it fetches one list of package records, hands it to the panels that
 * sell, and switches between the tabs. An opening goes from ShowCashShop, through fetch and
 * onGetDataComplete when no list is held, to CheckShowEventOngoing, ShowTab and showTabPanel. The
 * window stays hidden on the way, and activeAfterShowTab brings it up once a panel reports that it
 * is ready. CheckShowEventOngoing has to come before ShowTab, because ShowTab falls back to the
 * gem tab when the wanted toggle is hidden. An empty listDataItem means that the next opening must
 * fetch, and a panel's IsInit set to false means that the panel must fill again.
 */
#include "shop/cash/cash_shop_manager.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/loading_controller.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "events/recharge/time_button_event_recharge.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/cash/cash_shop_card_vip_global.h"
#include "shop/cash/cash_shop_gem_gold.h"
#include "shop/cash/cash_shop_gem_gold_global.h"
#include "shop/cash/cash_shop_reset_bonus_controller.h"
#include "shop/cash/recharge_package_controller.h"
#include "shop/store_purchase.h"

namespace vorn {

REGISTER_COMPONENT(CashShopManager)
ON_RELOAD(CashShopManager::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 25;
constexpr int kTopBarOrder = 100;
constexpr int kGuidedToGold = 5501;
constexpr const char* kGlobalBundle = "cash_shop_global";
constexpr const char* kRechargeBundle = "recharge_package";
// Both ends are included: the search runs from "p11" to "p31", which is 21 products.
constexpr int kFirstRechargeProduct = 11;
constexpr int kLastRechargeProduct = 31;

// An event counts as running as long as the main controller holds a record under its key; the
// record's contents are not looked at.
bool isRunning(const std::string& key) {
  return static_cast<bool>(MainGameController::Instance().GetDataEventByKey(key));
}

bool isOnSale(const std::string& key) { return static_cast<bool>(StorePurchase::Available(key)); }

bool isAnyRechargePackageOnSale() {
  for (int number = kFirstRechargeProduct; number <= kLastRechargeProduct; ++number) {
    if (isOnSale("p" + std::to_string(number))) return true;
  }
  return false;
}

void reportCardView() { VornSDKController::Instance().LogEventWithLevel("payment_card_view"); }

// Gives null when the template could not be cloned, so callers test the result before they use the
// panel.
template <class T>
Ref<T> createPanel(const std::string& bundle, const std::string& templateName, const Ref<Node>& container) {
  const Ref<Node> panel = CloneScreen(bundle, templateName, container);
  return panel ? panel->Get<T>() : nullptr;
}

}  // namespace

// Both actions are static and so outlive any one window; a reload has to drop them, or handlers
// from before it would still be held.
void CashShopManager::DisposeEvent() {
  OnClose.Clear();
  CallBackLoadComplete.Clear();
}

void CashShopManager::OnCreate() {
  // The dots are children of their toggles, found by name, and start hidden until an event record
  // or a panel raises them.
  transNotifyCardVip = togCardVip->GetNode()->Find("notify");
  transNotifyRechargePackage = togRechargePackage->GetNode()->Find("notify");
  transNotifyCardVip->SetActive(false);
  transNotifyRechargePackage->SetActive(false);
  // A back bar that the layout already holds is reused; one is made only when none is found.
  backComponent = GetNode()->GetInChildren<BackComponent>(true);
  if (!backComponent) backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &CashShopManager::onClickClose), {}, kBackBarOrder);
}

void CashShopManager::OnFirstFrame() {
  const std::pair<Ref<Toggle>, int> tabs[] = {
      {togCardVip, TAB_CARD_VIP},           {togGemGold, TAB_GEM_GOLD},
      {togGiftDiscount, TAB_GIFT_DISCOUNT}, {togGiftDiscountVer2, TAB_GIFT_DISCOUNT_VER2},
      {togResetBonus, TAB_RESET_BONUS},     {togRechargePackage, TAB_RECHARGE_PACKAGE}};
  // Each toggle is bound to its own tab number, so a single handler serves them all.
  for (const auto& [toggle, tab] : tabs) toggle->OnValueChanged += Bind(this, &CashShopManager::onClickTab, tab);
  cashShopCardVip->CheckNotify += Bind(this, &CashShopManager::setNotifyCardVip);
}

void CashShopManager::ShowCashShop(int tab, bool isPromote) {
  // Stamped before the request goes out, so that a battle launched during the wait is noticed in
  // activeAfterShowTab.
  asked = Asking::Now();
  curentTab = tab;
  // Hidden until the chosen tab is ready; activeAfterShowTab shows the window again.
  SetActive(false);
  setInteractableAllButton(true);
  // Holds the promoted tab's number, or 0, which matches no tab. ShowCashShop(2, true) stores 2,
  // so showGemGold passes true to its panel while showCardVip passes false.
  shopPromote = isPromote ? tab : 0;
  // A list that is still held is reused without a request; ClearData and UpdateDataAfterPaymentWeb
  // empty it to force a new one.
  if (listDataItem.IsNullOrEmpty()) {
    fetch();
  } else {
    CheckShowEventOngoing();
    ShowTab(tab);
  }
  AddActionBack(Bind(this, &CashShopManager::onClickClose));
}

void CashShopManager::fetch() {
  ServiceHelper::Instance().Waited().OnGetDataCashShop(Bind(this, &CashShopManager::onGetDataComplete));
}

void CashShopManager::onGetDataComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Without a list there is nothing to fill: the shop closes, and the next opening asks again.
  if (answer.GetInt("code") != 1 || !answer.GetList("data")) return CallCloseCashShop();
  listDataItem = answer.GetList("data");
  // The list is stored before anything is shown, because the shown panels are filled from
  // listDataItem and not from this answer.
  cashShopGemGold->Init(listDataItem);
  cashShopCardVip->Init(listDataItem);
  CheckShowEventOngoing();
  // The tab is the one that ShowCashShop stored or, after ResetDataShop, the one the player is on.
  ShowTab(curentTab);
}

// Decides which toggles are visible and which dots are lit. ShowTab relies on the visibility set
// here, so this runs first both with a fresh list and with a held one.
void CashShopManager::CheckShowEventOngoing() {
  const bool cardsRun = isRunning("p8") || isRunning("p9");
  togCardVip->SetActive(cardsRun && (isOnSale("p8") || isOnSale("p9")));

  const JsonMap recharge = MainGameController::Instance().GetDataEventByKey("cashshop_event");
  // Without the key the dot keeps its present state; a missing flag is not read as "off".
  if (recharge && recharge.ContainsKey("is_notify")) setNotifyRechargePackage(recharge.GetInt("is_notify") == 1);
  togRechargePackage->SetActive(recharge && isAnyRechargePackageOnSale());

  const JsonMap week = MainGameController::Instance().GetDataEventByKey("p8");
  const JsonMap month = MainGameController::Instance().GetDataEventByKey("p9");
  if (week && (week.GetInt("is_notify") == 1 || (month && month.GetInt("is_notify") == 1))) setNotifyCardVip(true);

  checkDiscountEvent("gift_discount", TAB_GIFT_DISCOUNT);
  checkDiscountEvent("gift_discount_v2", TAB_GIFT_DISCOUNT_VER2);
  togResetBonus->SetActive(isRunning("reset_cashshop_bonus"));
  // Skipped when the recharge tab is the one being opened, since that panel fetches the same data
  // and sets the dot through CheckNotify.
  if (recharge && curentTab != TAB_RECHARGE_PACKAGE) checkRechargeClaims();
  scrollRectLeft->SetVertical(true);
}

// Shows the toggle while its event runs, then asks the server for the end time. The toggle appears
// at once and its countdown starts only when the answer arrives.
void CashShopManager::checkDiscountEvent(const std::string& eventKey, int tab) {
  const Ref<Toggle> toggle = toggleOf(tab);
  toggle->SetActive(isRunning(eventKey));
  if (!isRunning(eventKey)) return;
  const auto startCountdown = [toggle](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    // The toggle is tested again because the answer comes later than the request; a refused answer
    // leaves the label as it was.
    if (answer.GetInt("code") != 1 || !toggle) return;
    const Ref<TimeButtonEventRecharge> label = toggle->GetNode()->Get<TimeButtonEventRecharge>();
    if (label) label->InitTime(answer.GetDictionary("data").GetInt("end_time").Value());
  };
  if (tab == TAB_GIFT_DISCOUNT) {
    ServiceHelper::Instance().OnGetDataGiftEventDiscount(Bind(this, startCountdown));
  } else {
    ServiceHelper::Instance().OnGetDataGiftEventDiscountVer2(Bind(this, startCountdown));
  }
}

void CashShopManager::checkRechargeClaims() {
  ServiceHelper::Instance().OnGetDataRechargePackage(Bind(this, [this](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    for (const auto& [key, package] : answer.GetDictionary("data").GetDictionary("info")) {
      // One package with a claim waiting is enough, so the search stops there. When none is found,
      // the dot is left alone and not cleared.
      if (package.AsMap().GetInt("quantity") > 0) return setNotifyRechargePackage(true);
    }
  }));
}

// Switches tabs from code. The toggles are set without notifying, so onClickTab does not run and
// the panel is shown exactly once, by the call at the end.
void CashShopManager::ShowTab(int tab) {
  registerTopBar();
  isAuto = true;
  for (int each :
       {TAB_CARD_VIP, TAB_GEM_GOLD, TAB_GIFT_DISCOUNT, TAB_GIFT_DISCOUNT_VER2, TAB_RESET_BONUS, TAB_RECHARGE_PACKAGE}) {
    toggleOf(each)->SetIsOnWithoutNotify(false);
  }
  const bool isOther = tab == TAB_CARD_VIP || tab == TAB_GIFT_DISCOUNT || tab == TAB_GIFT_DISCOUNT_VER2 ||
                       tab == TAB_RESET_BONUS || tab == TAB_RECHARGE_PACKAGE;
  // The gem tab is the fallback for hidden tabs and unknown numbers. ShowTab(6) with no
  // "gift_discount" event finds its toggle hidden and opens tab 2; ShowTab(3) also ends at 2.
  const int shown = isOther && isTabShown(tab) ? tab : TAB_GEM_GOLD;
  curentTab = shown;
  toggleOf(shown)->SetIsOnWithoutNotify(true);
  if (shown == TAB_CARD_VIP) reportCardView();
  showTabPanel(shown);
}

void CashShopManager::onClickTab(int tab, bool isOn) {
  // Toggles report going off as well as on; only the one going on matters, and the tab already
  // current is not opened twice.
  if (!isOn || curentTab == tab) return;
  // The gem tab stays reachable during the tutorial step that blocks the others.
  if (tab != TAB_GEM_GOLD && TutorialState::CheckBlockByTutorial(kGuidedToGold)) return;
  curentTab = tab;
  if (!isAuto) SoundController::Instance().PlaySoundEffect("Button_Common");
  // The recharge panel hides the top bar itself, so the bar is not put up for that tab.
  if (tab != TAB_RECHARGE_PACKAGE) registerTopBar();
  if (tab == TAB_CARD_VIP) reportCardView();
  showTabPanel(tab);
}

void CashShopManager::showTabPanel(int tab) {
  // The toggle must already be on, which is why ShowTab sets it before calling here.
  if (!toggleOf(tab)->IsOn()) return;
  switch (tab) {
    case TAB_CARD_VIP:
      showCardVip();
      break;
    case TAB_GIFT_DISCOUNT:
    case TAB_GIFT_DISCOUNT_VER2:
      showGiftDiscount(tab);
      break;
    case TAB_RESET_BONUS:
      showResetBonus();
      break;
    case TAB_RECHARGE_PACKAGE:
      showRechargePackage();
      break;
    default:
      showGemGold();
  }
  // Cleared once the panel has been dispatched, so that the next tap by the player sounds again.
  isAuto = false;
}

// Panels made on demand may not exist yet and are tested first; the plain pair is part of the
// layout.
void CashShopManager::hideAllPanels() {
  cashShopCardVip->SetActive(false);
  cashShopGemGold->SetActive(false);
  if (cashShopCardVipGlobal) cashShopCardVipGlobal->SetActive(false);
  if (cashShopGemGoldGlobal) cashShopGemGoldGlobal->SetActive(false);
  if (eventResetBonus) eventResetBonus->SetActive(false);
  hideOwnBundlePanels();
}

void CashShopManager::showCardVip() {
  hideAllPanels();
  // Subscribed before the panel is filled and shown, so that a completion raised during either
  // step still reaches the window.
  CashShopCardVipGlobal::OnComplete += Bind(this, &CashShopManager::activeAfterShowTab);
  bool isNew = false;
  if (!cashShopCardVipGlobal) {
    cashShopCardVipGlobal =
        createPanel<CashShopCardVipGlobal>(kGlobalBundle, "CashShopCardVIPGlobal", transEventContainer);
    if (!cashShopCardVipGlobal) return;
    cashShopCardVipGlobal->CheckNotify += Bind(this, &CashShopManager::setNotifyCardVip);
    isNew = true;
  }
  // Filled when new, and again after ClearData or a web payment has reset IsInit; otherwise the
  // panel keeps its contents.
  if (isNew || !cashShopCardVipGlobal->IsInit) cashShopCardVipGlobal->Init(listDataItem);
  cashShopCardVipGlobal->OnShowEvent(shopPromote == TAB_CARD_VIP);
}

void CashShopManager::showGemGold() {
  hideAllPanels();
  CashShopGemGoldGlobal::OnComplete += Bind(this, &CashShopManager::activeAfterShowTab);
  bool isNew = false;
  if (!cashShopGemGoldGlobal) {
    cashShopGemGoldGlobal =
        createPanel<CashShopGemGoldGlobal>(kGlobalBundle, "CashShopGem&GoldGlobal", transEventContainer);
    if (!cashShopGemGoldGlobal) return;
    isNew = true;
  }
  if (isNew || !cashShopGemGoldGlobal->IsInit) cashShopGemGoldGlobal->Init(listDataItem);
  cashShopGemGoldGlobal->OnShowShop(shopPromote == TAB_GEM_GOLD);
}

void CashShopManager::showRechargePackage() {
  // Creation finishes later, through adopt, so a second request in the meantime would build a
  // second panel.
  if (isCreating) return;
  hideAllPanels();
  // Assigned, not added, so that a single handler waits however often the tab is opened. It is set
  // after hideAllPanels and before ShowEvent, which may run it at once.
  RechargePackageController::OnComplete = Bind(this, &CashShopManager::activeAfterShowTab);
  if (rechargePackage) return rechargePackage->ShowEvent();
  isCreating = true;
  const auto adopt = [this](const Ref<Node>& created) {
    if (!created) return;
    rechargePackage = created->Get<RechargePackageController>();
    rechargePackage->CheckNotify += Bind(this, &CashShopManager::setNotifyRechargePackage);
    rechargePackage->ShowEvent();
  };
  ScreenRegistry::Register(rechargePackage, {.counted = false});
  CreateScreen(rechargePackage,
               {{kRechargeBundle}, "RechargePackageLayout", Enums::TypeLoading::Waiting, transEventContainer},
               Bind(this, adopt));
}

void CashShopManager::hideOwnBundlePanels() {
  if (rechargePackage) rechargePackage->CallClose();
  hideGiftDiscountPanels();
}

void CashShopManager::refillOwnBundlePanels() {
  // With IsInit false, ShowEvent takes the InitData path and fetches, where it would otherwise
  // show the held list.
  if (rechargePackage) rechargePackage->IsInit = false;
  refillGiftDiscountPanels();
}

void CashShopManager::showResetBonus() {
  hideAllPanels();
  if (!eventResetBonus) {
    eventResetBonus =
        createPanel<CashShopResetBonusController>("cash_shop", "CashShopResetBonusLayout", transEventContainer);
  }
  if (eventResetBonus) eventResetBonus->SetActive(true);
  // This panel has no request to wait for, so the window comes up at once, even if the panel could
  // not be made.
  activeAfterShowTab();
}

// The common end of showing a tab: it brings up the window and hides the home screen behind it.
void CashShopManager::activeAfterShowTab() {
  // A shop whose list or tab comes after a battle has taken the window, as one asked for over a searching lobby, would
  // stand over the battle and take the lobby's place under it: it closes instead, and what was to follow its showing
  // goes with it.
  if (asked.BattleCameSince()) {
    CallBackLoadComplete.Clear();
    isCreating = false;
    return CallCloseCashShop();
  }
  SetActive(true);
  MainGameController::Instance().HideHome();
  // Take empties the action before it runs, so only the first tab of an opening triggers it; later
  // tab switches come through here with nothing left to call.
  CallBackLoadComplete.Take()();
  isCreating = false;
}

void CashShopManager::registerTopBar() {
  // Cleared first because this runs at most tab changes, and the gold and gem actions would
  // otherwise pile up.
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gold, [] { MainGameController::Instance().AddActionButtonGoldInModule({}); });
  InfoUser::AddAction(InfoUser::Kind::Gem, Bind(this, &CashShopManager::ShowTab, TAB_GEM_GOLD));
  MainGameController::Instance().ShowInfoUserVer2(kTopBarOrder, false);
}

// Also passes the state on to the home screen's notice, unlike the recharge dot, which reaches the
// home screen when the shop closes.
void CashShopManager::setNotifyCardVip(bool show) {
  transNotifyCardVip->SetActive(show);
  HomeNotices::DispatchNotify(Enums::RedDotNotify::VipCard, show, true);
}

void CashShopManager::setNotifyRechargePackage(bool show) { transNotifyRechargePackage->SetActive(show); }

void CashShopManager::setInteractableAllButton(bool active) {
  for (int tab :
       {TAB_CARD_VIP, TAB_GEM_GOLD, TAB_GIFT_DISCOUNT, TAB_GIFT_DISCOUNT_VER2, TAB_RESET_BONUS, TAB_RECHARGE_PACKAGE}) {
    toggleOf(tab)->SetInteractable(active);
  }
}

// Tabs are locked while the wheel turns and released when it stops.
void CashShopManager::checkWheelRunning(bool running) { setInteractableAllButton(!running); }

void CashShopManager::onClickClose() {
  // The tutorial can hold the shop open against the player; CallCloseCashShop has no such test, so
  // closing from code still works.
  if (TutorialState::CheckBlockByTutorial(kGuidedToGold)) return;
  CallCloseCashShop();
}

void CashShopManager::CallCloseCashShop() {
  MainGameController& router = MainGameController::Instance();
  // The home screen may not exist at this moment. When it does, it learns whether either dot is
  // still lit.
  if (router.homeController) {
    router.homeController->CheckEventNotify(transNotifyCardVip->ActiveSelf() ||
                                            transNotifyRechargePackage->ActiveSelf());
  }
  router.CheckNotifyExpandEvent();
  // Taken before it runs, so a handler registered for this closing does not run at the next.
  OnClose.Take()();
  SetActive(false);
  RemoveBasicModule();
}

void CashShopManager::UpdateDataAfterPaymentWeb() {
  listDataItem = JsonList();
  refillOwnBundlePanels();
  // The gem and card tabs would credit a first bonus again from their old records.
  if (cashShopGemGoldGlobal) cashShopGemGoldGlobal->IsInit = false;
  if (cashShopCardVipGlobal) cashShopCardVipGlobal->IsInit = false;
  // A visible shop fetches now. A hidden one waits, since the emptied list makes the next
  // ShowCashShop fetch.
  if (GetNode()->ActiveSelf()) ResetDataShop();
}

// The answer goes through onGetDataComplete, so the current tab is shown again, or the shop closes
// if the request is refused.
void CashShopManager::ResetDataShop() {
  setInteractableAllButton(true);
  fetch();
}

// Unlike UpdateDataAfterPaymentWeb, this starts no request even when the shop is open.
void CashShopManager::ClearData() {
  listDataItem = JsonList();
  if (cashShopGemGoldGlobal) cashShopGemGoldGlobal->IsInit = false;
  if (cashShopCardVipGlobal) cashShopCardVipGlobal->IsInit = false;
  refillOwnBundlePanels();
}

// An unknown number gives the gem toggle, in step with showTabPanel, whose default is the gem
// panel.
Ref<Toggle> CashShopManager::toggleOf(int tab) const {
  switch (tab) {
    case TAB_CARD_VIP:
      return togCardVip;
    case TAB_GIFT_DISCOUNT:
      return togGiftDiscount;
    case TAB_GIFT_DISCOUNT_VER2:
      return togGiftDiscountVer2;
    case TAB_RESET_BONUS:
      return togResetBonus;
    case TAB_RECHARGE_PACKAGE:
      return togRechargePackage;
    default:
      return togGemGold;
  }
}

// Reads the toggle's own switch, as last set by CheckShowEventOngoing.
bool CashShopManager::isTabShown(int tab) const { return toggleOf(tab)->GetNode()->ActiveSelf(); }

}  // namespace vorn
