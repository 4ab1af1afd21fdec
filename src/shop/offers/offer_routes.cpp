// The router's operations for buy gold and the paid offers.

#include <algorithm>
#include <memory>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "shop/buy_gold_controller.h"
#include "shop/comeback_offer_controller.h"
#include "shop/offers/recharge_continuously_controller.h"
#include "shop/sequential_offer_controller.h"
#include "shop/special_offer_controller.h"

namespace vorn {
namespace {

// The key under which ShowSpecialOfferNewbie saves the server time of an accepted answer.
constexpr const char* kNewbieOfferStamp = "special_offer_newbie";

/// Each picture of the offer's packages once, in their order.
std::vector<std::string> pictureNames(const JsonMap& answer) {
  std::vector<std::string> names;
  for (const JsonMap& package : answer.GetDictionary("data").GetList("list_package").Maps()) {
    const std::string name = package.GetString("name_texture");
    // A package without a picture adds nothing. Packages naming a, b, a and an empty string give
    // a, b, so a shared picture is asked for once. The search runs along the list, which keeps the
    // order in which the names first appear.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

/// Fetches an offer, warms its pictures and then hands the answer on, all behind the request's overlay; a refusal
/// only takes the overlay down.
void fetchOffer(void (ServiceHelper::*fetch)(const ServiceHelper::Answer&), Action<const std::string&> next) {
  (ServiceHelper::Instance().Waited().*fetch)([next](const std::string& result) {
    // The parsed form serves the code check and the picture names; next gets the raw text and
    // parses it for itself.
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    // The callback owns the joined hold, so the overlay is held for as long as the callback is
    // kept, which covers the time between the end of the request and the last picture.
    MainGameController::Instance().loadListTextureEvent(pictureNames(answer),
                                                        [next, result, overlay = WaitHold::Join()] { next(result); });
  });
}

/// The packs and the screen are fetched together; the screen is filled once both are in.
struct BuyGoldOpening {
  // Counts the finished halves: one for an accepted answer and one for the end of the screen's
  // creation. A refused answer is not counted, so the value then stays below 2.
  int count = 0;
  // The raw answer, kept here because it may come before the screen that takes it.
  std::string data;
  /// Up until the screen is filled, or the answer refused.
  WaitHold overlay = WaitHold::Show();
};

void checkShowBuyGold(BuyGoldOpening& opening) {
  MainGameController& router = MainGameController::Instance();
  // Whichever half ends first finds a count of 1 and returns; the second finds 2 and fills the
  // screen. The test of BuyGold is needed as well, because a failed creation is counted too.
  if (opening.count <= 1 || !router.BuyGold) return;
  router.BuyGold->InitData(opening.data);
  // Released after InitData, so the overlay covers the screen until it has its content.
  opening.overlay.Release();
}

// DataInit is static and would outlive a reload. ShowComebackOffer takes a filled DataInit to mean
// that the answer is in, so data left there would be shown before the new answer.
void forgetComebackData() { ComebackOfferController::DataInit = {}; }
ON_RELOAD(forgetComebackData)

}  // namespace

void MainGameController::ShowBuyGold() {
  // A screen that already exists shows itself again, with no new request or creation from here.
  if (BuyGold) return BuyGold->ShowShop();
  // Shared by the two callbacks below, which may finish in either order, so it must outlive this
  // function.
  const auto opening = std::make_shared<BuyGoldOpening>();
  ServiceHelper::Instance().OnGetDataBuyGold([opening](const std::string& result) {
    // Without its packs the screen is not filled, and the wait ends here.
    if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return opening->overlay.Release();
    // Stored before the count is raised, because the check that follows may fill the screen from
    // it at once.
    opening->data = result;
    ++opening->count;
    checkShowBuyGold(*opening);
  });
  // Registered before the screen exists; HideBuyGold tests BuyGold itself, so an early close does
  // nothing.
  ScreenRegistry::Register(BuyGold, {.close = RouterStep(&MainGameController::HideBuyGold)});
  CreateScreen(BuyGold, {{"buy_gold"}, "BuyGoldLayout"}, [opening](const Ref<Node>& created) {
    MainGameController& router = MainGameController::Instance();
    if (created) {
      router.BuyGold = created->Get<BuyGoldController>();
      // Made inactive so that an empty shop is not seen while the answer is still on its way.
      router.BuyGold->SetActive(false);
    }
    ++opening->count;
    checkShowBuyGold(*opening);
  });
}

void MainGameController::ShowRechargeContinuously() {
  // Both handlers go in before the window opens, since the window takes and runs them itself:
  // OnComplete once its answer is in, OnClose when it closes. This window asks for its data in
  // Init, so it does not pass through fetchOffer.
  RechargeContinuouslyController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  RechargeContinuouslyController::OnClose += Bind(this, &MainGameController::ShowHome);
  ScreenRegistry::Register(RechargeContinuously, {.close = RouterStep(&MainGameController::HideRechargeContinuously)});
  OpenScreen(RechargeContinuously, {{"recharge_continuously"}, "RechargeContinuouslyLayout"},
             [](RechargeContinuouslyController& window, bool) { window.Init(); });
  // Logged when the opening is asked for, without waiting for the window or its data.
  VornSDKController::Instance().LogEventWithLevel("continuously_payment_view");
}

void MainGameController::HideRechargeContinuously() {
  // Closing goes through CallClose, which also runs the OnClose handlers; hiding the node alone
  // would leave them waiting.
  if (RechargeContinuously) RechargeContinuously->CallClose();
}

void MainGameController::ShowSpecialOffer(bool isShow) {
  fetchOffer(&ServiceHelper::OnGetDataSpecialOffer, [isShow](const std::string& result) {
    MainGameController& router = MainGameController::Instance();
    // Added after the answer has been accepted, so a refused request leaves no ShowHome behind in
    // the static action.
    SpecialOfferController::OnClose += Bind(&router, &MainGameController::ShowHome);
    Log::Debug("getInfoSpecialOfferComplete {}", result);
    ScreenRegistry::Register(router.SpecialOffer, {.close = RouterStep(&MainGameController::HideSpecialOffer)});
    // The raw text and isShow are captured by value, so they remain valid however late the screen
    // is ready.
    OpenScreen(router.SpecialOffer, {{"special_offer"}, "SpecialOfferLayout"},
               [result, isShow](SpecialOfferController& offer, bool) { offer.Init(result, isShow); });
    router.HideHandFocusHome();
  });
}

void MainGameController::ShowSpecialOfferNewbie() {
  fetchOffer(&ServiceHelper::OnGetDataSpecialOfferNewbie, [](const std::string& result) {
    MainGameController& router = MainGameController::Instance();
    // The stamp is written as soon as the answer is accepted and its pictures are handled, before
    // the screen is opened, so it does not depend on the screen being created.
    GameUtilities::SaveDataPref(kNewbieOfferStamp, std::to_string(GameStatic::SERVER_TIME), true);
    SpecialOfferNewbieController::OnClose += Bind(&router, &MainGameController::ShowHome);
    ScreenRegistry::Register(router.SpecialOfferNewbie,
                             {.close = RouterStep(&MainGameController::HideSpecialOfferNewbie)});
    OpenScreen(router.SpecialOfferNewbie, {{"special_offer_newbie"}, "SpecialOfferNewbieLayout"},
               [result](SpecialOfferNewbieController& offer, bool) { offer.Init(result); });
    router.HideHandFocusHome();
  });
}

// With isShow false the offer is still fetched, created and filled, but its Init leaves it hidden
// and keeps the OnComplete handlers for OnShow.
void MainGameController::ShowSequentialOffer(bool isShow) {
  fetchOffer(&ServiceHelper::OnGetDataSequentialOffer, [isShow](const std::string& result) {
    MainGameController& router = MainGameController::Instance();
    SequentialOfferController::OnClose += Bind(&router, &MainGameController::ShowHome);
    Log::Debug("getInfoSequentialOfferComplete {}", result);
    ScreenRegistry::Register(
        router.SequentialOffer,
        {.close = RouterStep(&MainGameController::HideSequentialOffer), .back = [] {
           // The offer is looked up when the step runs. At registration it may not have been
           // created yet, so it could not be captured here.
           if (const Ref<SequentialOfferController> offer = MainGameController::Instance().SequentialOffer.Get()) {
             offer->onCloseModule();
           }
         }});
    OpenScreen(router.SequentialOffer, {{"sequential_offer"}, "SequentialOfferLayout"},
               [result, isShow](SequentialOfferController& offer, bool) { offer.Init(result, isShow); });
    router.HideHandFocusHome();
  });
}

void MainGameController::HideSequentialOffer() {
  if (SequentialOffer) SequentialOffer->CallClose();
}

void MainGameController::ShowComebackOffer(bool isShow) {
  // The offer is filled by whichever of the answer and the screen comes last, and again by a later answer. The player
  // waits for the one that is shown until both have come, or the request has ended otherwise.
  const WaitHold wait = isShow ? WaitHold::Show() : WaitHold();
  // Called from the answer, from the creation and for a screen that is already there. It does
  // nothing until both the data and the screen exist, so the callers need not know which came
  // first.
  const auto checkShowComebackOffer = [isShow] {
    MainGameController& router = MainGameController::Instance();
    if (ComebackOfferController::DataInit && router.comebackOfferController) {
      router.comebackOfferController->SetActive(true);
      router.comebackOfferController->InitData(ComebackOfferController::DataInit, isShow);
    }
  };
  // The request gets a copy of the hold, as does the creation callback below, so the wait does not
  // end when this function returns.
  ComebackOfferController::GetInfo(checkShowComebackOffer, wait);
  // An existing screen is filled at once if DataInit still holds an earlier answer, and filled
  // again when the new one arrives.
  if (comebackOfferController) return checkShowComebackOffer();
  CreateScreen(comebackOfferController, {{"event_comeback"}, "ComebackOfferController", Enums::TypeLoading::None},
               [checkShowComebackOffer, wait](const Ref<Node>& created) {
                 MainGameController& router = MainGameController::Instance();
                 if (created) {
                   router.comebackOfferController = created->Get<ComebackOfferController>();
                   // Hidden until there is data. If the answer is already in, the check below
                   // makes the screen active again straight away.
                   router.comebackOfferController->SetActive(false);
                 }
                 // Also reached when creation failed; the check then finds no controller and does
                 // nothing.
                 checkShowComebackOffer();
               });
}

void MainGameController::HideSpecialOffer() {
  if (SpecialOffer) SpecialOffer->CallClose();
}

void MainGameController::HideSpecialOfferNewbie() {
  if (SpecialOfferNewbie) SpecialOfferNewbie->CallClose();
}

void MainGameController::HideBuyGold() {
  if (BuyGold) BuyGold->CallCloseBuyGold();
}

SCREEN_ROUTE(BuyGold, BuyGoldController, [] { MainGameController::Instance().ShowBuyGold(); })
SCREEN_ROUTE(RechargeContinuously, RechargeContinuouslyController,
             [] { MainGameController::Instance().ShowRechargeContinuously(); })
SCREEN_ROUTE(SpecialOffer, SpecialOfferController, [] { MainGameController::Instance().ShowSpecialOffer(true); })
SCREEN_ROUTE(SpecialOfferNewbie, SpecialOfferNewbieController,
             [] { MainGameController::Instance().ShowSpecialOfferNewbie(); })
SCREEN_ROUTE(SequentialOffer, SequentialOfferController,
             [] { MainGameController::Instance().ShowSequentialOffer(true); })
SCREEN_ROUTE(ComebackOffer, ComebackOfferController, [] { MainGameController::Instance().ShowComebackOffer(true); })

}  // namespace vorn
