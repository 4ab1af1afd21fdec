// The router's operations on the top resource bar.

#include "app/screen_opener.h"
#include "engine/base/log.h"
#include "home/home_support.h"
#include "home/info_user.h"
#include "shop/buy_gold_controller.h"

namespace vorn {

using namespace HomeSupport;

namespace {

constexpr int kBarOrder = 100;
constexpr int kGemTab = 2;

/// Over the buy-gold screen the bar shows only gems, whose "+" swaps that screen for the cash shop.
void openBuyGold(const Action<>& leaveBuyGold) {
  Action<> onShopLoaded = [] { BuyGoldController::OnClose.Clear(); };
  onShopLoaded += leaveBuyGold;
  BuyGoldController::OnComplete += [onShopLoaded] {
    InfoUser::ClearAction();
    InfoUser::AddAction(InfoUser::Kind::Gem, Routed(&MainGameController::addActionButtonGemInHome, onShopLoaded));
    Router().ShowInfoUserVer2(kBarOrder, false);
  };
  BuyGoldController::OnClose += Routed(&MainGameController::ShowInfoUserInHome);
  Router().ShowBuyGold();
}

}  // namespace

void MainGameController::initInfoUser() {
  Log::Debug("initInfoUser ");
  ScreenRegistry::Register(infoUser, {.close = RouterStep(&MainGameController::HideInfoUser), .counted = false});
  if (!infoUser) {
    const Ref<Node> bar = CloneScreen("main_asset", "InfoUser", GetNode());
    if (!bar) return;
    infoUser = bar->Get<InfoUser>();
    infoUser->ShowTimer("");
  }
  ShowInfoUserInHome();
  checkNotifyBuyGold();
}

void MainGameController::ShowInfoUserInHome() {
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gold, Routed(&MainGameController::addActionButtonGoldInHome));
  InfoUser::AddAction(InfoUser::Kind::Gem, Routed(&MainGameController::addActionButtonGemInHome, Action<>()));
  if (infoUser) infoUser->ShowInfoUser(kBarOrder, true);
}

void MainGameController::ShowInfoUserVer2(int sortingOrder, bool inHome) {
  Log::Debug("ShowInfoUser ");
  if (infoUser) infoUser->ShowInfoUser(sortingOrder, inHome);
}

void MainGameController::ShowInfoUser(const std::vector<Enums::InfoUserView>& kinds, int sortingOrder) {
  if (infoUser) infoUser->ShowInfoUser(kinds, sortingOrder);
}

void MainGameController::HideInfoUser() {
  Log::Debug("HideInfoUser ");
  if (infoUser) infoUser->HideUserInfo();
}

void MainGameController::SetActionInfoUser(Action<> action) {
  if (infoUser) infoUser->OnActionWhenPlus = std::move(action);
}

void MainGameController::ShowBuyGoldNotify(bool isShow) {
  if (infoUser) infoUser->ShowGoldNotify(isShow);
}

void MainGameController::ShowTicketCounters(int sortingOrder, Action<> onShopLoaded) {
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::BattleTicket, {});
  // The shop takes the place of the screen under the question, which closes as it would for any other feature: the
  // shop's close goes to the town, which would otherwise stand over it with its back bar still showing.
  InfoUser::AddAction(Enums::InfoUserView::Gem, [onShopLoaded] {
    MainGameController& router = MainGameController::Instance();
    Action<> loaded = onShopLoaded;
    loaded += Bind(&router, &MainGameController::CloseAllModuleActive);
    router.ShowCashShop(kGemTab, Bind(&router, &MainGameController::ShowHome), loaded, /*isPromote=*/false);
  });
  ShowInfoUserVer2(sortingOrder, /*inHome=*/false);
}

void MainGameController::addActionButtonGoldInHome() {
  openBuyGold([] {
    if (Router().BuyGold) Router().BuyGold->CallCloseBuyGold();
  });
}

void MainGameController::AddActionButtonGoldInModule(Action<> onShopLoaded) {
  openBuyGold(Routed(&MainGameController::HideBuyGold) += onShopLoaded);
}

void MainGameController::addActionButtonGemInHome(Action<> onShopLoaded) {
  onShopLoaded += Routed(&MainGameController::HideHome);
  ShowCashShop(kGemTab, Routed(&MainGameController::ShowHome), onShopLoaded, false);
}

}  // namespace vorn
