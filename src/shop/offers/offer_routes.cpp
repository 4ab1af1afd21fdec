// The router's operations for buy gold and the paid offers.

#include <memory>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/loading_controller.h"
#include "core/utilities/parsing.h"
#include "net/http/service_helper.h"
#include "shop/buy_gold_controller.h"

namespace vorn {
namespace {

/// The packs and the screen are fetched together; the screen is filled once both are in.
struct BuyGoldOpening {
  int count = 0;
  std::string data;
};

void checkShowBuyGold(const BuyGoldOpening& opening) {
  MainGameController& router = MainGameController::Instance();
  if (opening.count > 1 && router.BuyGold) router.BuyGold->InitData(opening.data);
}

}  // namespace

void MainGameController::ShowBuyGold() {
  if (BuyGold) return BuyGold->ShowShop();
  LoadingController::Instance().ShowWaiting();
  const auto opening = std::make_shared<BuyGoldOpening>();
  ServiceHelper::Instance().OnGetDataBuyGold([opening](const std::string& result) {
    if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) {
      return LoadingController::Instance().HideWaiting();
    }
    opening->data = result;
    ++opening->count;
    checkShowBuyGold(*opening);
  });
  CreateScreen(BuyGold, {{"buy_gold"}, "BuyGoldLayout"}, [opening](const Ref<Node>& created) {
    MainGameController& router = MainGameController::Instance();
    if (created) {
      router.BuyGold = created->Get<BuyGoldController>();
      router.BuyGold->SetActive(false);
    }
    ++opening->count;
    checkShowBuyGold(*opening);
  });
}

void MainGameController::HideBuyGold() {
  if (BuyGold) BuyGold->CallCloseBuyGold();
}

}  // namespace vorn
