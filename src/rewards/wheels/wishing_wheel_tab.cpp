/*
 * Runs one wheel, silver or gold, with every difference between the two held in a
 * WishingWheelKind. OnShowWheel settles any interrupted spin and fills the sectors from the
 * server's answer. A spin goes from OnClickTurn through the request to onSpinAnswer, which stores
 * the gifts and starts the circle and arrow; Update steps them, and handOverGifts passes the gifts
 * on once per spin. A reset is a chain of two requests, the reset itself and then a fetch of the
 * new sectors. isStarted guards turning and resetting, and holds back the idle swing.
 */
#include "rewards/wheels/wishing_wheel_tab.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "events/event_accummulate_helper.h"
#include "events/prize_rush_helper.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "rewards/quest_daily_helper.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "rewards/wheels/wishing_wheel_items.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {

REGISTER_COMPONENT(WishingWheelTab)
REGISTER_COMPONENT(WishingWheelNormal)
REGISTER_COMPONENT(WishingWheelVip)

struct WishingWheelKind {
  // The requests are pointers to ServiceHelper methods, so the shared code calls the right one for
  // its wheel. The stock and the completion action are references: changing them here changes the
  // wheel's real count and callbacks.
  const char* module;
  const char* coin;
  HeldInt& stock;
  int costTen;
  void (ServiceHelper::*spin)(const Action<const std::string&>&, int);
  void (ServiceHelper::*reset)(const Action<const std::string&>&, const std::string&);
  void (ServiceHelper::*refetch)(const Action<const std::string&>&);
  void (ServiceHelper::*buy)(const Action<const std::string&>&, int);
  InfoUser::Kind counter;
  int pointsPerCoin;
  bool countsForQuests;
  int swingDegrees;
  Action<>& onComplete;
};

namespace {

using ServiceAnswer = Action<const std::string&>;

constexpr int kBarOrder = 100;
constexpr int kGemTab = 2;
constexpr int kMostCoins = 9999;
constexpr float kSeconds = 5;
constexpr float kTenHandOver = 1.7f;
constexpr float kShake = 7;
constexpr float kShakeSpeed = 20;
constexpr int kWholeTurns = 3 * 360;
// Nine full turns.
constexpr float kCircleTurns = 3240;
// The reset's sweep.
constexpr float kEraserFade = 1.3f;
// Longer than the fade, so the eraser is already invisible when the end of its turn switches it
// off.
constexpr float kEraserTurn = 1.5f;
constexpr float kCircleBack = 1;

// One angle for each of the eight slots, in slot order.
const std::vector<float> kSlotAngles{337.5, 22.5, 67.5, 112.5, 157.5, 202.5, 245.5, 292.5};

const WishingWheelKind kSilver{"silver_wheel",
                               "silver_coin",
                               UserInfo::SilverWheel,
                               8,
                               &ServiceHelper::OnGetGiftWishingWheelSilver,
                               &ServiceHelper::OnResetDataWishingWheelSilver,
                               &ServiceHelper::OnGetDataWishingWheelSilver,
                               &ServiceHelper::BuyWishingWheelSilver,
                               InfoUser::Kind::SilverWheel,
                               2,
                               true,
                               17,
                               WishingWheelNormal::onComplete};
const WishingWheelKind kGold{"gold_wheel",
                             "gold_coin",
                             UserInfo::GoldWheel,
                             10,
                             &ServiceHelper::OnGetGiftWishingWheelGold,
                             &ServiceHelper::OnResetDataWishingWheelGold,
                             &ServiceHelper::OnGetDataWishingWheelGold,
                             &ServiceHelper::BuyWishingWheelGold,
                             InfoUser::Kind::GoldWheel,
                             4,
                             false,
                             19,
                             WishingWheelVip::onComplete};

MainGameController& router() { return MainGameController::Instance(); }

JsonMap parse(const std::string& text) { return GameUtilities::ParseStringToDictionary(text); }

}  // namespace

WishingWheelNormal::WishingWheelNormal() : WishingWheelTab(kSilver) {}
WishingWheelVip::WishingWheelVip() : WishingWheelTab(kGold) {}

// Any turn other than 1 costs the price of ten: 8 coins on silver, 10 on gold.
int WishingWheelTab::TurnCost(int turn) const { return turn == 1 ? 1 : kind.costTen; }

void WishingWheelTab::OnCreate() {
  circle = WheelSpin({.sectorAngles = kSlotAngles, .turns = kCircleTurns, .seconds = kSeconds});
  arrow = WheelSpin({.seconds = kSeconds, .ease = Ease::OutQuad});
  btnTurnTen->OnClick += Bind(this, &WishingWheelTab::OnClickTurn, 10);
  btnTurnOne->OnClick += Bind(this, &WishingWheelTab::OnClickTurn, 1);
  btnReset->OnClick += Bind(this, &WishingWheelTab::onClickReset);
  transEraser->SetActive(false);
  // May be null when no ancestor has one; onSpinAnswer tests for it.
  giftReveal = GetNode()->GetInParent<GiftReveal>();
}

void WishingWheelTab::OnShowWheel(const std::string& result) {
  // Moves the controller's callbacks to this wheel, where onDataAnswer runs them once the answer
  // has been handled.
  kind.onComplete += WishingWheelController::OnComplete.Take();
  WishingWheelController::OnReShowGUI += Bind(this, &WishingWheelTab::showUserInfo);
  // A spin that the window's closing cut short: its gifts have reached the player already.
  handOver.Kill();
  // Marks the old spin as handed over, so its gifts are not passed to the panel a second time.
  isHandedOver = true;
  if (std::exchange(isStarted, false)) {
    // Both spins jump to their ends, leaving the wheel at the result it was heading for, centred
    // and with its buttons back.
    circle.Finish();
    arrow.Finish();
    transCircleGift->SetRotation(circle.Angle());
    transArrow->SetRotation(arrow.Angle());
    transWheel->SetLocalPosition({0, 0});
    setButtons(true);
  }
  onDataAnswer(result);
  // One action is shared by both wheels, so the wheel shown last takes it over.
  WheelCheckHitPoint::HitSoundAction = Bind(this, &WishingWheelTab::onHit);
  runEffIdle();
}

void WishingWheelTab::onDataAnswer(const std::string& result) {
  const JsonMap answer = parse(result);
  // The sectors are emptied before the code is tested, so a failed answer leaves a bare wheel, not
  // old gifts.
  for (const Ref<WishingWheelItem>& sector : listItemsWheel) sector->ClearTransform();
  if (answer.GetInt("code") == 1) {
    IsInit = true;
    SetActive(true);
    txtTimeRemain->SetText("");
    txtTimeRemain->GetNode()->Parent()->SetActive(false);
    const JsonMap data = answer.GetDictionary("data");
    timeRemain = data.GetInt("time_reset").Value();
    priceWheel = data.GetInt("price_coin");
    costReset = data.GetInt("cost_reset");
    // The stock is set before showUserInfo, so the top bar shows the new count.
    SetHolding(kind.stock, ReadCount(data, kind.coin), kind.coin);
    showUserInfo();
    // Kept as a moment in server time, from which the countdown works out what is left.
    timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;
    isFreeReset = data.GetBool("free_reset");
    fillSectors(data.GetList("turn_random"));
    showTimeAndCost();
  }
  // Runs on failure too, so whoever waits for the wheel to be shown is not left waiting.
  kind.onComplete.Take()();
}

void WishingWheelTab::fillSectors(const JsonList& records) {
  double total = 0;
  // The sum needs a pass of its own, since each sector's chance is taken against the whole. Ratios
  // of 5, 15 and 30 hand every sector a total of 50.
  for (const JsonMap& record : records.Maps()) total += record.GetDouble("ratio");
  for (const JsonMap& record : records.Maps()) {
    const int number = record.GetInt("slot").Value();
    // Slots count from one: slot 3 fills entry 2. A number outside the list, such as 0, is
    // skipped.
    if (IsCountedFromOneWithin(number, listItemsWheel.size())) listItemsWheel[number - 1]->Init(record, total);
  }
}

void WishingWheelTab::showTimeAndCost() {
  if (timeRemain > 0) {
    txtTimeRemain->SetText(Localised("time_to_reset_wheel", GameUtilities::ConverSecondToDays(timeRemain)));
    txtTimeRemain->GetNode()->Parent()->SetActive(true);
    // Ends an earlier countdown first; otherwise two would write to the same text.
    StopAllRoutines();
    StartRoutine(countdown());
  }
  txtCostReset->GetNode()->Parent()->SetActive(!isFreeReset);
  txtCostReset->SetText(std::to_string(costReset.Value()));
}

Routine WishingWheelTab::countdown() {
  while (true) {
    co_await RealSeconds(1);
    // Worked out afresh from the fixed end time instead of being counted down, so late ticks do
    // not add up to a drift.
    timeRemain = SecondsUntil(timeNextRefresh);
    txtTimeRemain->SetText(
        Localised("time_to_reset_wheel", GameUtilities::ConverSecondToDays(std::max(timeRemain, 0))));
    if (timeRemain >= 1) continue;
    timeRemain = 0;
    txtTimeRemain->SetText("");
    txtTimeRemain->GetNode()->Parent()->SetActive(false);
    // When the time runs out, the reset becomes free and its price disappears without asking the
    // server again.
    isFreeReset = true;
    txtCostReset->GetNode()->Parent()->SetActive(false);
    co_return;
  }
}

void WishingWheelTab::showUserInfo() {
  // The top bar's actions are shared with other screens, so they are cleared before this wheel's
  // own are added.
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gem, [] {
    router().ShowCashShop(
        kGemTab, Bind(&router(), &MainGameController::ShowHome),
        [] {
          // Cleared before hiding, so that leaving for the shop does not run what was meant for an
          // ordinary close.
          WishingWheelController::OnClose.Clear();
          router().HideWishingWheel();
        },
        false);
  });
  InfoUser::AddAction(kind.counter, Bind(this, &WishingWheelTab::onBuyTurnWheel));
  MallShopManager::OnClose += Bind(&router(), &MainGameController::ShowInfoUserInHome);
  router().ShowInfoUserVer2(kBarOrder, false);
}

void WishingWheelTab::OnClickTurn(int turn) {
  PlayButtonSound();
  if (isStarted) return;
  // Stored before the request, because onSpinAnswer and TurnWheel depend on it to tell a single
  // turn from ten.
  typeTurn = turn;
  if (kind.stock < TurnCost(turn)) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough") + " " + Localised(kind.module),
                                                       Bind(this, &WishingWheelTab::onBuyTurnWheel));
  }
  (ServiceHelper::Instance().Waited().*kind.spin)(Bind(this, &WishingWheelTab::onSpinAnswer), typeTurn);
}

void WishingWheelTab::onSpinAnswer(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return;
  cacheDataGift = answer.GetDictionary("data").GetList("gift");
  const std::vector<JsonMap> records = cacheDataGift.Maps();
  listGiftReceive.clear();
  // A single turn takes the first record and ignores any others; ten turns gather the gifts of all
  // the records into one list.
  for (size_t spin = 0; spin < records.size() && (typeTurn != 1 || spin == 0); ++spin) {
    for (const JsonMap& entry : GiftManager::ConvertTolistGift(records[spin].GetDictionary("gift"))) {
      listGiftReceive.push_back(entry);
    }
  }
  // The gifts are the player's now: the window's reveal keeps them until they are shown, or the window goes.
  if (giftReveal)
    giftReveal->Hold(GiftReveal::Evenly(listGiftReceive, WishingWheelController::kRevealInterval), kind.module);

  const int cost = TurnCost(typeTurn);
  // Points follow the coins spent, not the turns: ten silver turns give 2 x 8 = 16, ten gold turns
  // 4 x 10 = 40. The quest below counts one per request, be it one turn or ten.
  EventAccummulateHelper::AddPoint("accumulate_turn_silver_gold", kind.pointsPerCoin * cost);
  if (kind.countsForQuests) QuestDailyHelper::UpdateQuest(QuestDailyHelper::SPIN_SILVER, 1);
  if (router().infoUser) router().infoUser->Refresh(kind.counter);
  // Comes after the gifts are held, because TurnWheel may hand them over at once. The circle stops
  // at the first record's slot, even for ten turns.
  TurnWheel(records.empty() ? 0 : records.front().GetInt("slot").Value());
  PrizeRushHelper::AddPoint(kind.coin, cost, 0);
}

void WishingWheelTab::TurnWheel(int index) {
  // The arrow makes three full turns and a random part of another, backwards: a draw of 90 gives
  // -1170. The circle is started with the same angle, so that the won slot and the arrow come to
  // rest together.
  const float pointer = -static_cast<float>(kWholeTurns + Random::Global().Range(0, 360));
  handOver.Kill();
  isHandedOver = false;
  isStarted = true;
  stopEffIdle();
  CheckWheelRunning(true);
  refreshGems();
  setButtons(false);
  // A slot that the wheel does not have gives no turn, but its gifts are still handed over.
  if (!circle.Start(index, pointer)) {
    isStarted = false;
    setButtons(true);
    handOverGifts();
    return runEffIdle();
  }
  arrow.StartTo(pointer);
  // Ten turns show their gifts after 1.7 seconds, while the wheel is still turning; a single turn
  // waits for circleStopped.
  if (typeTurn != 1) handOver = Tweens::Delay(this, kTenHandOver, Bind(this, &WishingWheelTab::handOverGifts));
}

void WishingWheelTab::Update() {
  if (!isStarted) return;
  const float seconds = Clock::DeltaTime();
  transArrow->SetRotation(arrow.Step(seconds));
  transCircleGift->SetRotation(circle.Step(seconds));
  const float e = arrow.Progress();
  const float t = static_cast<float>(Clock::Time());
  // The wheel shakes in a small circle whose radius shrinks as the arrow progresses: 7 at the
  // start, 3.5 at half progress, 0 at the end.
  transWheel->SetLocalPosition(
      {(1 - e) * kShake * std::sin(kShakeSpeed * t), (1 - e) * kShake * std::cos(kShakeSpeed * t)});
  if (!circle.IsRunning()) circleStopped();
}

void WishingWheelTab::circleStopped() {
  // Must be cleared first: runEffIdle does nothing while it is set, and handOverGifts derives the
  // buttons' state from it.
  isStarted = false;
  transWheel->SetLocalPosition({0, 0});
  setButtons(true);
  runEffIdle();
  if (typeTurn == 1) handOverGifts();
}

void WishingWheelTab::handOverGifts() {
  // Both the delay and the end of the circle can lead here; the first call of a spin wins and
  // later ones do nothing.
  if (std::exchange(isHandedOver, true)) return;
  CheckWheelRunning(false);
  // After ten turns the circle is usually still moving here, so the buttons stay off until
  // circleStopped.
  setButtons(!isStarted);
  OnShowGiftWheel(listGiftReceive);
  for (const JsonMap& record : cacheDataGift.Maps()) {
    for (const Ref<WishingWheelItem>& sector : listItemsWheel) {
      // Each won slot locks its sector if it is of the kind that locks. Winning the same slot
      // twice in ten turns merely repeats the lock.
      if (sector->Slot() != record.GetInt("slot")) continue;
      if (!sector->IsLock() && sector->CanLock()) sector->setLock(true);
      break;
    }
  }
}

void WishingWheelTab::setButtons(bool interactable) {
  for (const Ref<Button>& button : {btnTurnOne, btnTurnTen, btnReset}) button->SetInteractable(interactable);
}

void WishingWheelTab::onHit() {
  // Hits made by the idle swing stay silent.
  if (isStarted) SoundController::Instance().PlaySoundEffect("wishing_wheel_hit");
}

void WishingWheelTab::runEffIdle() {
  if (!isStarted) idleSwing->StartSwing();
}

void WishingWheelTab::stopEffIdle() { idleSwing->StopSwing(); }

void WishingWheelTab::onClickReset() {
  if (isStarted) return;
  typeReset = "";
  PlayButtonSound();
  // A free reset is sent at once, while a paid one needs enough gems and the player's consent.
  if (isFreeReset) return sendReset("free");
  if (UserInfo::Gem.Value() < costReset)
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  PopupController::Instance().ShowPopupAlert(Localised("confirm_reset_wishing_wheel", costReset),
                                             {.Callback = Bind(this, &WishingWheelTab::sendReset, std::string("fee")),
                                              .TitleConfirm = "OK",
                                              .VisibleBtnCancel = true});
}

void WishingWheelTab::sendReset(const std::string& type) {
  // Remembered so that onResetAnswer refreshes the gem counter after a paid reset alone.
  typeReset = type;
  (ServiceHelper::Instance().Waited().*kind.reset)(Bind(this, &WishingWheelTab::onResetAnswer), type);
}

void WishingWheelTab::onResetAnswer(const std::string& result) {
  if (parse(result).GetInt("code") != 1) return;
  if (typeReset == "fee") refreshGems();
  (ServiceHelper::Instance().Waited().*kind.refetch)(Bind(this, &WishingWheelTab::onRefetched));
}

void WishingWheelTab::onRefetched(const std::string& result) {
  SetActive(true);
  const JsonMap answer = parse(result);
  // Tested before the sectors are cleared, so a failed fetch keeps the gifts in place. The coin
  // price and reset cost are not read here and stay as onDataAnswer left them.
  if (answer.GetInt("code") != 1) return;
  IsInit = true;
  const JsonMap data = answer.GetDictionary("data");
  timeRemain = data.GetInt("time_reset").Value();
  timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;
  isFreeReset = data.GetBool("free_reset");
  for (const Ref<WishingWheelItem>& sector : listItemsWheel) sector->ClearTransform();
  fillSectors(data.GetList("turn_random"));
  sweep();
  txtTimeRemain->SetText("");
  txtTimeRemain->GetNode()->Parent()->SetActive(false);
  showTimeAndCost();
}

void WishingWheelTab::sweep() {
  const Ref<Node> eraser = transEraser->GetNode();
  eraser->SetActive(true);
  transEraser->SetAlpha(1);
  // The swing rests during the sweep. If a spin has begun by the time the eraser stops, runEffIdle
  // leaves it alone.
  stopEffIdle();
  transEraser->FadeOut(kEraserFade);
  Tweens::Rotate(eraser, eraser->Rotation() + 720, kEraserTurn).OnComplete(Bind(this, [this] {
    transEraser->SetActive(false);
    runEffIdle();
  }));
  // 360 degrees is upright, so the circle returns from wherever the last spin left it.
  Tweens::Rotate(transCircleGift, 360, kCircleBack).SetEase(Ease::OutQuart);
}

void WishingWheelTab::onBuyTurnWheel() {
  // The top bar is set up again for this wheel when the popup closes.
  PopupAlertBuy::OnActionClose += Bind(this, &WishingWheelTab::showUserInfo);
  ParamAlertBuy options;
  options.ItemType = kind.coin;
  options.Title = Localised(NameItemConfig::GetKeyNameByType(kind.coin));
  options.TitleConfirm = Localised("buy");
  options.CostType = "gem";
  options.Cost = priceWheel;
  options.QuantityAvailable = ClampedLong(UserInfo::Gem.Read());
  options.MaxValue = ClampedInt(kMostCoins);
  options.Callback = Bind(this, &WishingWheelTab::buyCoins);
  PopupController::Instance().ShowPopupAlertBuy(options);
}

void WishingWheelTab::buyCoins(int quantity) {
  // The quantity is widened to 64 bits before multiplying: a price of 300,000 for 9,999 coins is
  // 2,999,700,000, more than a 32-bit int holds. The gems are then checked at the moment of
  // buying.
  const ClampedLong price = priceWheel * int64_t{quantity};
  if (UserInfo::Gem.Value() < price) return;
  (ServiceHelper::Instance().Waited().*kind.buy)(Bind(this, &WishingWheelTab::onCoinsBought), quantity);
}

void WishingWheelTab::onCoinsBought(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kind.module, "", true);
  // Follows the gift, so the top bar is rebuilt after the bought coins have been dealt with.
  showUserInfo();
}

void WishingWheelTab::refreshGems() {
  if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
}

}  // namespace vorn
