// Showing and hiding the town, and what the rest of the client asks of it.

#include "app/chat_notices.h"
#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "boot/asset_bundle_helper.h"
#include "engine/base/log.h"
#include "home/banner/event_banner_manager.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "home/info_user.h"
#include "rewards/offers/first_payment_manager.h"

namespace vorn {

using namespace HomeSupport;

namespace {

constexpr int kBarWidthWithMissions = 1010;

/// The picture of the prize-rush button while it shows. Its data are fetched once, for the first town that the event
/// runs on, so a town built later puts the button back from here.
std::string prizeRushIcon;

void forgetPrizeRushIcon() { prizeRushIcon.clear(); }
ON_RELOAD(forgetPrizeRushIcon)

}  // namespace

void MainGameController::ShowHome() {
  // What closes as a battle launches may lead to the town, which would stand over the battle's loading with the offers
  // that it opens, and leave the battle to a town that thinks itself shown.
  if (homeController && TownHasTheWindow()) homeController->ShowHome();
}

void MainGameController::HideHome() {
  ChatNotices::CallCollapseChat();
  if (homeController) {
    homeController->HideHome();
    homeController->CallHideHandFocus();
  }
  if (FirstPayment) FirstPayment->CallCloseFirstPayment();
}

void MainGameController::HideHandFocusHome() {
  Log::Debug("HideHandFocusHome ");
  if (homeController) homeController->CallHideHandFocus();
}

void MainGameController::OpenForgeFromHome() {
  if (homeController) homeController->CallShowForge();
}

void MainGameController::OpenCampaignFromHome() {
  if (homeController) homeController->CallShowCampaign();
}

void MainGameController::OpenTreeFromHome() {
  if (homeController) homeController->CallShowTree();
}

void Dev3Module::InitEventBanner() {
  if (!Town()) return;
  if (eventBannerManager) return eventBannerManager.Show();
  ScreenRegistry::Register(eventBannerManager, {.counted = false});
  // The town may have gone, or been rebuilt, by the time that the bundle is in.
  const auto create = [this] {
    if (!Town() || eventBannerManager) return;
    const Ref<Node> created = CloneScreen("event_banner", "EventBanner", Town()->EventBannerPos());
    if (created) eventBannerManager = created->Get<EventBannerManager>();
  };
  AssetBundleHelper::Instance().LoadAssetBundle({"event_banner"}, Enums::TypeLoading::None, true, Bind(this, create));
}

void HomeNotices::DispatchNotify(Enums::RedDotNotify kind, bool isShow, bool cache) {
  HomeController::DispatchNotify(kind, isShow, cache);
}

void HomeNotices::RefreshCounter(Enums::InfoUserView counter) {
  const Ref<MainGameController> router = MainGameController::FindInstance();
  if (router && router->infoUser) router->infoUser->Refresh(counter);
}

void HomeNotices::CheckQuestNotify() {
  if (Town()) Town()->CheckQuestNotify();
}

void HomeNotices::CheckQuestNotifyTutorial(bool isShow) {
  if (Town()) Town()->CheckQuestNotifyTutorial(isShow);
}

void HomeNotices::CheckAchievementNotify() {
  if (Town()) Town()->CheckAchievementNotify();
}

void HomeNotices::CheckBagItemNotify(bool show) {
  if (Town()) Town()->CheckBagItemNotify(show);
}

void HomeNotices::CheckGuardianNotify(bool show) {
  if (Town()) Town()->CheckGuardianNotify(show);
}

void HomeNotices::ShowLevelInHome() {
  if (Town()) Town()->ShowLevelInHome();
}

void HomeNotices::ShopIconVipInHome() {
  if (Town()) Town()->ShopIconVipInHome();
}

void HomeNotices::ShowNewbieMissionButton() {
  if (!Town()) return;
  Town()->TransformNewbieMission()->SetActive(true);
  Town()->SetSizeBgBottomRight(kBarWidthWithMissions);
}

void HomeNotices::ShowPrizeRushButton(const std::string& iconKey) {
  prizeRushIcon = iconKey;
  if (!Town()) return;
  Town()->TransformPrizeRush()->SetActive(true);
  Town()->InitIconEventPrizeRush(iconKey);
  Town()->CheckShowButtonNextEvent();
}

void HomeNotices::HidePrizeRushButton() {
  prizeRushIcon.clear();
  if (Town()) Town()->TransformPrizeRush()->SetActive(false);
}

void HomeNotices::ShowPrizeRushButtonAgain() {
  if (!prizeRushIcon.empty()) ShowPrizeRushButton(prizeRushIcon);
}

SCREEN_WITHOUT_ROUTE(HomeGateManager, "a part of the town, whose gates it shows",
                     {.untapped = "a part of the town itself, shown before any tap"})

}  // namespace vorn
