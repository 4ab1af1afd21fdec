// The router's operations for the bag.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "home/info_user.h"
#include "shop/bag/bag_item_manager.h"

namespace vorn {
namespace {

constexpr int kTopBarOrder = 100;

}  // namespace

void MainGameController::ShowBagItem() {
  // Both handlers are added before the screen is opened, so they are in place when the bag
  // completes.
  BagItemManager::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  BagItemManager::OnComplete += Bind(this, [this] {
    InfoUser::ClearAction();
    // Shows the user info again over the bag, at the order set above and marked as not in home.
    ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
  });
  // Assigned rather than added, so opening the bag again replaces the earlier handler instead of
  // stacking a second one.
  BagItemManager::OnClose = Bind(this, &MainGameController::ShowInfoUserInHome);
  // Gives the registry the step that closes the bag, which is the plain `HideBagItem` and so keeps
  // `OnClose`.
  ScreenRegistry::Register(bagItemManager, {.close = RouterStep(&MainGameController::HideBagItem)});
  OpenScreen(bagItemManager,
             {{NameAssetBundle::BAG_ITEM, NameAssetBundle::TOOLTIP_ITEM}, NamePrefabConstant::BagItemLayout},
             [](BagItemManager& bag, bool) { bag.InitData(); });
}

void MainGameController::HideBagItemForAnotherScreen() {
  // Must run before the bag closes, otherwise `OnClose` would bring back the home user info while
  // another screen takes over.
  BagItemManager::OnClose.Clear();
  HideBagItem();
}

void MainGameController::HideBagItem() {
  // Does nothing when there is no bag to close.
  if (bagItemManager) bagItemManager->OnCloseHandle();
}

SCREEN_ROUTE(BagItem, BagItemManager, [] { MainGameController::Instance().ShowBagItem(); })

SCREEN_WITHOUT_ROUTE(BagItemChoosePet, "a panel of the bag, for an item that is used on a pet",
                     {"BagItem", {"toggPiece", "BagItemSpecialBox"}})
SCREEN_WITHOUT_ROUTE(BagItemPopupQuantity, "a panel of the bag, for an item that is used by the count",
                     {.untapped = "the bag sells through the shared sell popup, and nothing shows this panel"})
SCREEN_NO_PLAYER_OPENS(BagItemPopupQuantity,
                       "the bag sells through the shared sell popup, and nothing shows this panel")
SCREEN_WITHOUT_ROUTE(BagItemPopupExchangePiece, "a panel of the bag, for pieces that are exchanged",
                     {"BagItem", {"toggPiece", "BagItemSpecialBox", "choosePetPanel/BagSelectGiftItem"}})

}  // namespace vorn
