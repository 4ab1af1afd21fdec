// Brings the town's event icons and their red dots into line with the live-event schedule.

#include <algorithm>
#include <span>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/player/vip_helper.h"
#include "core/utilities/parsing.h"
#include "engine/ui/text.h"
#include "events/event_accummulate_helper.h"
#include "events/prize_rush_helper.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "home/start_popups.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/event_tournament_helper.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Dot = Enums::RedDotNotify;
using Key = AllEventKey;

constexpr const char* kCashShopEvents[] = {Key::PACKAGE_P8,         Key::PACKAGE_P9,           Key::MARKET_BLACK,
                                           Key::TREASURE_WHEEL,     Key::TREASURE_WHEEL_VER2,  Key::GIFT_DISCOUNT,
                                           Key::GIFT_DISCOUNT_VER2, Key::RESET_CASHSHOP_BONUS, Key::RECHARGE_PACKAGE};
// A narrower list than `kCashShopEvents`: the others there can show the icon without lighting this
// dot. `MARKET_BLACK`, for one, is passed to `CheckShopNotify` instead.
constexpr const char* kCashShopDotEvents[] = {Key::TREASURE_WHEEL, Key::TREASURE_WHEEL_VER2, Key::PACKAGE_P9,
                                              Key::PACKAGE_P8, Key::RECHARGE_PACKAGE};
// Kept apart from the other recharge tabs because `fetchEventData` also uses this group alone, to
// decide whether the accumulation data is needed.
constexpr const char* kAccumulationEvents[] = {Key::ACCUMULATE_PVP, Key::ACCUMULATE_RECHARGE_GEM,
                                               Key::ACCUMULATE_WHEEL_COIN, Key::ACCUMULATE_SUMMON};
/// With the accumulation events, these are the tabs of the recharge window.
constexpr const char* kRechargeEvents[] = {Key::RECHARGE_DAILY,   Key::RECHARGE_DAILY_VER2, Key::HOARD_LIMIT,
                                           Key::HOARD_LIMIT_VER2, Key::REVOLVE_WEEKLY,      Key::PACKAGE_P10,
                                           Key::ACCUMULATE_GLORY};

/// The icons that show exactly while their event runs.
constexpr std::pair<const char*, Ref<Node> (HomeController::*)() const> kEventIcons[] = {
    {Key::FIRST_PAYMENT, &HomeController::TransformFirstPayment},
    {Key::RECHARGE_CONTINUOUSLY, &HomeController::TransformRechargeContinuously},
    {Key::GIFT_CODE, &HomeController::TransformGiftCode},
    {Key::FIRST_PAYMENT_GLOBAL, &HomeController::TransformFirstPaymentGlobal},
    {Key::SEQUENTIAL_OFFER, &HomeController::TransformSequentialOffer},
    {Key::EVENT_TOURNAMENT, &HomeController::TransformEventTournament},
    {Key::SPECIAL_OFFER, &HomeController::TransformSpecialOffer},
    {Key::SANTA_GIFT, &HomeController::TransformSantaGift},
    {Key::TREASURE_HUNTING, &HomeController::TransformTreasureHunting},
    {Key::SUMMON_CHESS, &HomeController::TransformChessMaster},
    {Key::SLOT_MACHINE, &HomeController::TransformSlotMachine},
    {Key::EVENT_YOLO, &HomeController::TransformYolo},
    {Key::ANCIENT_CHEST, &HomeController::TransformEarthWheel},
    {Key::CHECK_IN_ANNIVERSARY, &HomeController::TransformCheckInAnniversary},
    {Key::NEWBIE_SUPER_WHEEL, &HomeController::TransformNewbieSuperWheel},
};

// Each dot here is sent on every pass, lit or not, so it goes out again when its event leaves the
// schedule or stops asking.
constexpr std::pair<const char*, Dot> kEventDots[] = {
    {Key::SPECIAL_OFFER_NEWBIE, Dot::SpecialOfferNewbie},
    {Key::SEQUENTIAL_OFFER, Dot::SequentialOffer},
    {Key::GIFT_COMEBACK, Dot::ComebackEvent},
    {Key::SANTA_GIFT, Dot::SantaGift},
    {Key::TREASURE_HUNTING, Dot::TreasureHunting},
    {Key::SLOT_MACHINE, Dot::SlotMachine},
    {Key::ANCIENT_CHEST, Dot::EarthWheel},
    {Key::EVENT_YOLO, Dot::Yolo},
    {Key::NEWBIE_SUPER_WHEEL, Dot::NewbieSuperWheel},
    {Key::CHECK_IN_ANNIVERSARY, Dot::CheckInAnniversary},
    {Key::NEW_PET_EVENT, Dot::NewPetEvent},
    {Key::EVENT_TOURNAMENT, Dot::EventTournament},
};

// A plain function, like `asksForDot`, so that either can be handed to `anyOf` as the test.
bool runs(const char* event) { return Router().CheckEventIsRunning(event); }

// Also called for events that are not in the schedule, so the lookup of a missing one has to give
// something other than 1.
bool asksForDot(const char* event) { return Router().GetDataEventByKey(event).GetInt("is_notify") == 1; }

bool anyOf(std::span<const char* const> events, bool (*test)(const char*)) {
  return std::any_of(events.begin(), events.end(), test);
}

// With `runs` it decides whether the hoard icon shows, with `asksForDot` whether its dot is lit.
// Sharing the lists keeps the two in step when a tab is added.
bool anyRechargeTab(bool (*test)(const char*)) {
  return anyOf(kAccumulationEvents, test) || anyOf(kRechargeEvents, test);
}

JsonMap configOf(const char* event) { return Router().GetDataEventByKey(event).GetDictionary("config"); }

// Runs again with each schedule answer on a town that may already show icons, so it has to switch
// them off as well as on.
void showIcons(HomeController& town) {
  town.ShowSnowFlake(runs("decor_xmas"));
  town.ShowHomeDecor(Router().DataAllEvent);
  town.CheckUpdateIconShop();
  // `icon` is a pointer to one of the town's getters, hence the call through `town.*icon`. A new
  // simple event needs only a row in `kEventIcons`.
  for (const auto& [event, icon] : kEventIcons) (town.*icon)()->SetActive(runs(event));
  // Left out of the table because it also waits for the end of the tutorial.
  town.TransformCheckInSevenDay()->SetActive(runs(Key::NEWBIE_ROLLUP) && TutorialIsOver());
  town.TransformEvent()->SetActive(anyOf(kCashShopEvents, runs));
  town.TransformHoard()->SetActive(anyRechargeTab(runs));
  town.ShowButtonComeback(runs(Key::GIFT_COMEBACK));
  // These come back with their offers' own data.
  town.TransformSuperHeroes()->SetActive(false);
  town.TransformCustomizableBundle()->SetActive(false);
  // The pass hides this before `fetchEventData` asks for the offer, so the answer's
  // `InitTimeSecretShopping` is not undone by the same pass.
  town.TransformSecretShopping()->SetActive(false);

  if (runs(Key::SPECIAL_OFFER)) {
    const std::string name = Localised(configOf(Key::SPECIAL_OFFER).GetString("name_event"));
    town.TransformSpecialOffer()->GetInChildren<Text>(true)->SetText(name);
  }
  if (runs(Key::LETHAL_HEROES)) {
    town.ShowButtonLethalHeroes(configOf(Key::LETHAL_HEROES).GetInt("pet_event").Value());
  } else {
    town.TransformLethalHeroes()->SetActive(false);
  }
  // This button follows `is_notify`, not the mere presence of the event in the schedule.
  const bool promotes = asksForDot(Key::NEW_SERVER_PROMOTION);
  const int promotionSeconds =
      SecondsUntil(Router().GetDataEventByKey(Key::NEW_SERVER_PROMOTION).GetLong("end_date").Value());
  town.TransformPromotionNewServer()->SetActive(promotes);
  // The button can show without a countdown: with an `end_date` already past, the seconds are not
  // above zero and no timer is started.
  if (promotes && promotionSeconds > 0) town.InitTimePromotionNewServer(promotionSeconds);
}

void onSecretShopping(const JsonMap& data) {
  // The town is looked up when the answer arrives, since it may have gone since the request. A
  // `popup_time` below 1 starts nothing.
  if (data.GetInt("popup_time") >= 1 && Town()) Town()->InitTimeSecretShopping(data.GetInt("popup_time").Value());
}

// Requests the data that running events need beyond the schedule. It runs on every pass, so most
// branches carry a flag that keeps them from asking twice.
void fetchEventData() {
  MainGameController& router = Router();
  // The newbie offer takes precedence: while it runs, the first payment's data is not requested.
  if (runs(Key::FIRST_PAYMENT) && !runs(Key::SPECIAL_OFFER_NEWBIE)) router.GetInfoFirstPayment();
  // `PassGiftTime` is set once the server has no more gifts, which ends the checks for this
  // session.
  if (runs(Key::GIFT_TIME) && !GameStatic::PassGiftTime && (TutorialIsOver() || router.passTutorial)) {
    router.checkShowGiftTime();
  }
  if (runs(Key::EVENT_TOURNAMENT) && !EventTournamentHelper::IsInit) router.dev2Module->InitEventTournament();
  if (runs(Key::PRIZE_RUSH)) {
    // Fetched once; a town built later gets the button as the one before had it.
    if (PrizeRushHelper::IsFirstInit) {
      HomeNotices::ShowPrizeRushButtonAgain();
    } else {
      router.dev2Module->InitPrizeRush();
    }
  }
  // No flag guards this one, so each pass asks anew and gets a current `popup_time`.
  if (runs(Key::SECRET_SHOPPING)) ServiceHelper::Instance().OnGetDataSecretShopping(WithData(onSecretShopping));
  // One request serves all the accumulation events, so any of them running is enough to send it.
  if (anyOf(kAccumulationEvents, runs) && !EventAccummulateHelper::IsHaveData) {
    ServiceHelper::Instance().OnGetDataAccumulateGeneral(EventAccummulateHelper::InitAccumulate, "");
  }
}

void onVipEvent(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A failed answer leaves the VIP event as it was, yet the dot below is still brought up to date.
  if (answer.GetInt("code") == 1) {
    const JsonMap data = answer.GetDictionary("data");
    if (!data.IsNullOrEmpty()) VipHelper::InitDataEvent(data);
    // Read after `InitDataEvent` has taken the new data. Empty data clears the flag whatever
    // `TimeEndEvent` still holds.
    VipHelper::IsEvent = !data.IsNullOrEmpty() && VipHelper::TimeEndEvent > 0;
  }
  HomeController::DispatchNotify(Dot::Vip, VipHelper::CheckNotify(), true);
}

}  // namespace

// The one pass that applies a schedule: icons first, then requests, popups, banners and dots.
// Without a town the icons are skipped, but the rest still goes ahead.
void MainGameController::CheckShowIconEventHome(bool checkNotify) {
  if (homeController) showIcons(*homeController.Get());
  fetchEventData();
  QueueStartPopups(asksForDot(Key::NEW_SERVER_PROMOTION));
  dev3Module->InitEventBanner();
  // Passing false refreshes the icons and data but leaves the dots alone.
  if (checkNotify) CheckShowAllNotifyEvent();
  if (homeController) homeController->CheckShowButtonNextEvent();
}

// Dots sent through the static `DispatchNotify` need no town here, while those that go through
// `homeController` are skipped when there is none.
void MainGameController::CheckShowAllNotifyEvent() {
  HomeController::DispatchNotify(Dot::ButtonHoard, anyRechargeTab(asksForDot), true);
  // Sent only to light the dot, unlike those around it; when neither package asks, it is left as
  // it stands.
  if (asksForDot(Key::PACKAGE_P8) || asksForDot(Key::PACKAGE_P9))
    HomeController::DispatchNotify(Dot::VipCard, true, true);
  if (homeController) {
    homeController->CheckEventNotify(anyOf(kCashShopDotEvents, asksForDot));
    homeController->CheckShopNotify(asksForDot(Key::MARKET_BLACK));
    homeController->CheckRechargeContinuouslyNotify(asksForDot(Key::RECHARGE_CONTINUOUSLY));
    homeController->CheckSpecialOfferNotify(asksForDot(Key::SPECIAL_OFFER));
  }
  for (const auto& [event, dot] : kEventDots) HomeController::DispatchNotify(dot, asksForDot(event), true);
  // The VIP dot waits for a request of its own, and `onVipEvent` sends it when the answer comes.
  if (runs(Key::EVENT_REWARD_VIP)) ServiceHelper::Instance().GetInfoEventVip(onVipEvent);
  CheckNotifyExpandEvent();
}

void MainGameController::CheckNotifyExpandEvent() {
  if (homeController) homeController->CheckNotifyExpandEvent();
}

}  // namespace vorn
