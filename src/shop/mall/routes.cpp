// The router's operations for the mall.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/game_static.h"
#include "shop/mall/mall_shop_manager.h"

namespace vorn {
namespace {

/// The events whose pictures the mall shows, in the order in which they are fetched.
constexpr const char* kSeasonalPictures[] = {"shop_anniversary", "shop_ocean", "shop_halloween_v2",
                                             "background_shop_event"};

// Takes its arguments by value: the coroutine outlives the call that started it, and references
// would dangle after the first wait.
Routine loadInTurn(std::vector<std::string> names, Action<> callback) {
  const int64_t gameId = GameStatic::CurrentGameId;
  // A picture that fails is handed back empty, so the chain goes on.
  for (const std::string& name : names) co_await AssetURLHelper::LoadTextureEventSeason(name, {});
  // If the current game changed during the loading, the mall is not opened for the new one.
  if (gameId == GameStatic::CurrentGameId) callback();
}

}  // namespace

// Loads the pictures of the running events one after another before the mall opens. An event
// without a texture name adds nothing, and with no names at all the mall opens at once.
void MainGameController::ShowMallShop(int indexTab, Action<> callBack) {
  std::vector<std::string> names;
  for (const char* event : kSeasonalPictures) {
    const std::string name = GetDataEventByKey(event).GetDictionary("config").GetString("texture_name");
    if (!name.empty()) names.push_back(name);
  }
  if (names.empty()) return onShowMallShop(indexTab, std::move(callBack));
  loadListTextureSeason(std::move(names),
                        Bind(this, [this, indexTab, callBack] { onShowMallShop(indexTab, callBack); }));
}

void MainGameController::loadListTextureSeason(std::vector<std::string> listName, Action<> callback) {
  // Runs on the router, because the mall's screen may not exist yet.
  StartRoutine(loadInTurn(std::move(listName), std::move(callback)));
}

void MainGameController::onShowMallShop(int indexTab, Action<> callBack) {
  // Both callbacks are queued before OpenScreen, as ShowMallShop on the opened screen already uses
  // up OnComplete.
  MallShopManager::OnClose += callBack;
  MallShopManager::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  ScreenRegistry::Register(MallShop, {.close = RouterStep(&MainGameController::HideMallShop)});
  OpenScreen(MallShop, {{"mall_shop"}, "MallShopLayout"}, [indexTab](MallShopManager& mall, bool) {
    mall.SetActive(true);
    mall.ShowMallShop(indexTab);
  });
}

void MainGameController::HideMallShop() {
  // Does nothing when no mall has been made.
  if (MallShop) MallShop->CallCloseMallShop();
}

// Opens with 0, which prefers a running seasonal shop, and brings back on closing the home screen
// that the mall hid.
SCREEN_ROUTE(MallShop, MallShopManager,
             [] { MainGameController::Instance().ShowMallShop(0, RouterStep(&MainGameController::ShowHome)); })

}  // namespace vorn
