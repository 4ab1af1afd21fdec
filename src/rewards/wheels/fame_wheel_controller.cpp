/*
 * Turns two wheels on one server answer and hands out what they land on. A data answer fills the
 * wheels, the prices and the bonus state. A spin answer names the two sectors and carries the
 * gifts, which the reveal holds before a wheel moves. Update then steps the wheels, and their
 * stops release the gifts: one per wheel in a single spin, or the whole panel, from the small
 * wheel's stop, in a ten-spin. isStarted lasts from that answer until the big wheel stops and
 * blocks new spins and the ordinary close. The bonus state follows curTurn and curBonusReceive.
 */
#include "rewards/wheels/fame_wheel_controller.h"

#include <cmath>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/image_pet_helper.h"
#include "boot/localised.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/whole_numbers.h"
#include "engine/base/saturated.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "events/event_accummulate_helper.h"
#include "events/prize_rush_helper.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "rewards/wheels/fame_wheel_items.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/answer_balances.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {

REGISTER_COMPONENT(FameWheelController)
ON_RELOAD(FameWheelController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr const char* kModule = "fame_wheel";
constexpr int kBackBarOrder = 30;
constexpr int kBarOrder = 100;
constexpr int kGemTab = 2;
// Upper limit given to the buy popup for one purchase.
constexpr int kMostCoins = 9999;
// A ten-spin therefore adds 10 * 10 = 100 event points.
constexpr int kPointsPerTurn = 10;
// Shorter than the big wheel's time, so the small wheel normally stops first and a ten-spin's
// panel opens while the big wheel still turns.
constexpr float kSmallSeconds = 3.5f;
constexpr float kBigSeconds = 5;
// Widest swing of the small arrow; the big arrow gets 0.7 of it, which is 10.5.
constexpr float kArrowSway = 15;
constexpr float kArrowSpeed = 20;
constexpr float kBigArrowSpeed = 30;
constexpr float kBigArrowShare = 0.7f;
// The ten-spin panel: the first row, the rows' spacing, and each row's two gifts after it.
constexpr float kFirstRow = 0.2f;
constexpr float kRowSpacing = 0.6f;
constexpr float kSmallGiftDelay = 0.1f;
constexpr float kBigGiftDelay = 0.3f;

// Sixteen angles in steps of 22.5, starting one step before 0.
const std::vector<float> kBigAngles{337.5, 0,   22.5,  45,  67.5,  90,  112.5, 135,
                                    157.5, 180, 202.5, 225, 247.5, 270, 292.5, 315};
// Steps of 60 with both 0 and 360 listed, so the first and last entries point the same way.
const std::vector<float> kSmallAngles{0, 60, 120, 180, 240, 300, 360};

MainGameController& router() { return MainGameController::Instance(); }

/// The steps of a ten-spin's panel: each row, then its small and its big gift.
std::vector<GiftReveal::Step> panelSteps(const JsonList& big, const JsonList& small) {
  // Each row must add exactly three steps, because onPanelStep takes position / 3 as the row and
  // position % 3 as the part of it.
  std::vector<GiftReveal::Step> steps;
  for (int row = 0; row < big.Count(); ++row) {
    // The third row (row 2) starts at 0.2 + 0.6 * 2 = 1.4 seconds, with its small gift at 1.5 and
    // its big gift at 1.7.
    const float at = kFirstRow + kRowSpacing * static_cast<float>(row);
    // The empty gift marks the step that only opens the row.
    steps.push_back({{}, at});
    steps.push_back({small[row].AsMap(), at + kSmallGiftDelay});
    steps.push_back({big[row].AsMap(), at + kBigGiftDelay});
  }
  return steps;
}

// The panel counts as finished one row spacing after the last row starts. Ten rows end at 0.2 + 6
// = 6.2 seconds, after the last big gift at 5.9; no rows still give 0.2.
float panelDoneAt(int rows) { return rows == 0 ? kFirstRow : kFirstRow + kRowSpacing * static_cast<float>(rows); }

}  // namespace

// These members are static and outlive a single screen. With IsInit down, the next OnShowWheel
// loads fresh data instead of showing cached values.
void FameWheelController::DisposeEvent() {
  IsInit = false;
  OnComplete.Clear();
  OnClose.Clear();
}

void FameWheelController::OnCreate() {
  // The wheels differ in more than time: the small one turns backwards and has its own rule for
  // coming to rest.
  bigWheel = WheelSpin({.sectorAngles = kBigAngles, .turns = 1440, .seconds = kBigSeconds});
  smallWheel = WheelSpin({.sectorAngles = kSmallAngles,
                          .turns = 1080,
                          .backwards = true,
                          .seconds = kSmallSeconds,
                          .rest = WheelSpin::Rest::IntoTurn});
  btnSpin->OnClick += Bind(this, &FameWheelController::OnClickSpin);
  // The panel's spin buttons share the handlers of the main ones, so the next spin can start from
  // the open panel, which spin() then hides.
  btnSpinPanel->OnClick += Bind(this, &FameWheelController::OnClickSpin);
  btnSpinTen->OnClick += Bind(this, &FameWheelController::OnClickSpinTen);
  btnSpinTenPanel->OnClick += Bind(this, &FameWheelController::OnClickSpinTen);
  btnFameCoinPlus->OnClick += Bind(this, &FameWheelController::onClickFameCoinPlus);
  transPetBonus->OnClick += Bind(this, &FameWheelController::onClickReceiveBonus);
  btnClosePanel->OnClick += Bind(this, &FameWheelController::hideGiftPanel);
  btnRefreshPet->OnClick += Bind(this, &FameWheelController::onRefreshClick);
  // The reveal reports its steps here for single spins as well as for the panel, which is why both
  // handlers look at typeTurn first.
  giftReveal->OnStep = Bind(this, &FameWheelController::onPanelStep);
  giftReveal->OnDone = Bind(this, &FameWheelController::onPanelDone);
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) backComponent->InitData(Bind(this, &FameWheelController::onClickClose), {}, kBackBarOrder);
}

// Brings the screen back to rest and hides it; only an accepted data answer shows it again. Data
// passed in is handled at once, while an empty text sends a request first.
void FameWheelController::InitData(const std::string& data) {
  isStarted = false;
  bigWheel.Finish();
  smallWheel.Finish();
  SetActive(false);
  transGiftPanel->SetActive(false);
  for (const Ref<FameWheelItem>& sector : listItemsBigWheel) sector->Clear();
  for (const Ref<FameWheelItem>& sector : listItemsSmallWheel) sector->Clear();
  if (!data.empty()) {
    onDataAnswer(data);
  } else {
    ServiceHelper::Instance().Waited().OnGetDataFameWheel(Bind(this, [this](const std::string& answer) {
      CbInitTimeButton(answer);
      onDataAnswer(answer);
    }));
  }
  // Assigned and not added, so the wheel screen shown last replaces the earlier listener.
  WheelCheckHitPoint::HitSoundAction = Bind(this, &FameWheelController::onHit);
  runEffIdle();
  registerBack();
  showUserInfo();
}

void FameWheelController::onDataAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // fillWheel writes only the sectors that the answer names, so clearing first keeps gifts of an
  // older answer out of the others.
  for (const Ref<FameWheelItem>& sector : listItemsBigWheel) sector->Clear();
  for (const Ref<FameWheelItem>& sector : listItemsSmallWheel) sector->Clear();
  // Runs before the code is checked, so the opener's steps happen for a refused answer too.
  OnComplete.Take()();
  // The opener has hidden the home by now, so a screen left hidden would leave nothing on show.
  if (answer.GetInt("code") != 1) return onClickClose();

  // Set only for an accepted answer; from now on OnShowWheel may reuse the cached values.
  IsInit = true;
  SetActive(true);
  const JsonMap data = answer.GetDictionary("data");
  SetHolding(UserInfo::FameCoin, ReadCount(data, "fame_coin"), "fame_coin");
  priceFameCoin = data.GetInt("fame_coin_price");
  BONUS_MAX = data.GetInt("bonus_max");
  curBonusReceive = data.GetInt("bonus_received").Value();
  resetFee = data.GetInt("fee_reset");
  curTurn = data.GetInt("turn");
  fillWheel(data.GetList("turn_small"), listItemsSmallWheel);
  fillWheel(data.GetList("turn_big"), listItemsBigWheel);

  // The first key of the bonus map is the number of turns needed and its value holds the gift: a
  // key of "50" makes turnMax 50.
  const JsonMap bonus = data.GetDictionary("bonus");
  turnMax = ParseNumber<int>(bonus.FirstKey());
  showBonusPets(bonus.GetDictionary(bonus.FirstKey()).GetDictionary("gift"));
  // The limit is tested first, so a player who has reached it gets no claim however many turns are
  // left. With a limit of 3 and turnMax 50, 3 received gives Done, 1 received gives Claim at 50
  // turns and None at 49.
  sttBonus = curBonusReceive >= BONUS_MAX ? Done : curTurn >= turnMax ? Claim : None;
  resetUI();
  // Needs idPetBonus, which showBonusPets has set above.
  loadPetPictures();

  // The timer is created once and then restarted by each accepted data answer.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(data.GetInt("next_month").Value(), {}, Bind(this, &FameWheelController::onMonthEnd));
}

void FameWheelController::fillWheel(const JsonList& records, const std::vector<Ref<FameWheelItem>>& sectors) {
  // A first pass adds up the weights, since every sector needs the total along with its own
  // record. Weights of 5, 15 and 30 give each sector a total of 50.
  double total = 0;
  for (const JsonMap& record : records.Maps()) total += record.GetDouble("percent");
  for (const JsonMap& record : records.Maps()) {
    // The index counts from 1, so 1 fills sectors[0]. A record outside the wheel is skipped,
    // though its weight stays in the total.
    const int number = record.GetInt("index").Value();
    if (IsCountedFromOneWithin(number, sectors.size())) sectors[number - 1]->Init(record, total);
  }
}

void FameWheelController::showBonusPets(const JsonMap& gift) {
  // Pieces are stored as pet id to quantity: {"12": 30} makes idPetBonus 12 and shows 30. The
  // pictures and the tooltip later use this id.
  const JsonMap main = gift.GetDictionary("main").GetDictionary(GiftKey::PIECE);
  idPetBonus = ParseNumber<int>(main.FirstKey()).Value();
  txtQuantiyBonus->SetText(std::to_string(main.GetInt(main.FirstKey()).Value()));
  itemMainPet->InitData(GiftKey::PIECE, main, -1);
  itemSubPet->InitData(GiftKey::PIECE, gift.GetDictionary("normal").GetDictionary(GiftKey::PIECE), -1);
}

void FameWheelController::loadPetPictures() {
  // Both images stay hidden until their own sprite has loaded, so the previous pet is not shown
  // meanwhile. The two loads do not wait for each other, and an unknown pet leaves both hidden.
  imgPetFrame->SetActive(false);
  imgPet->SetActive(false);
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(idPetBonus);
  if (!pet) return;
  ImagePetHelper::LoadPetAvatarFrame2(pet->TypeRarity, "large", Bind(this, [this](const Sprite& frame) {
                                        imgPetFrame->SetSprite(frame);
                                        imgPetFrame->SetActive(true);
                                      }));
  ImagePetHelper::LoadPetAvatar2(idPetBonus, "large", Bind(this, [this](const Sprite& avatar) {
                                   imgPet->SetSprite(avatar);
                                   imgPet->SetActive(true);
                                 }));
}

// Redraws the labels from cached values and sends nothing, so it has to follow each change to the
// turns, the bonus or the coins. Turns are not capped at turnMax, so 55 of 50 shows as "55/50".
void FameWheelController::resetUI() {
  txtQuantityCoin->SetText(std::to_string(UserInfo::FameCoin.Value()));
  txtTurnBonus->SetText(sttBonus == Done ? Localised("received") : fmt::format("{}/{}", curTurn, turnMax));
  transEffBonus->SetActive(sttBonus == Claim);
  txtLimitBonus->SetText(Localised("limit", fmt::format("{}/{}", curBonusReceive, BONUS_MAX)));
}

void FameWheelController::registerBack() { AddActionBack(Bind(this, &FameWheelController::onClickClose)); }

void FameWheelController::showUserInfo() {
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gem, [] {
    router().ShowCashShop(
        kGemTab, Bind(&router(), &MainGameController::ShowHome),
        [] {
          // Cleared before hiding, because Close runs OnClose and its steps would bring the home
          // back while the shop is opening.
          OnClose.Clear();
          router().dev2Module->HideFameWheel();
        },
        false);
  });
  InfoUser::AddAction(InfoUser::Kind::Gold, [] {
    router().AddActionButtonGoldInModule([] {
      // As with the gems, the opener's closing steps must be gone before the screen is hidden.
      OnClose.Clear();
      router().dev2Module->HideFameWheel();
    });
  });
  MallShopManager::OnClose += Bind(&router(), &MainGameController::ShowInfoUserInHome);
  router().ShowInfoUserVer2(kBarOrder, false);
}

void FameWheelController::runEffIdle() {
  // The idle swing may not start during a spin; turnWheel stops it when one begins.
  if (!isStarted) idleSwing->StartSwing();
}

void FameWheelController::onMonthEnd() {
  // Confirming calls InitData with an empty text, which requests new data. Until then the old
  // values stay on show.
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_refresh"),
                                             {.Callback = Bind(this, [this] { InitData(""); }), .TitleConfirm = "OK"});
}

void FameWheelController::OnShowWheel() {
  // Without an accepted data answer there are no cached values to show, so the full load runs
  // instead.
  if (!IsInit) return InitData("");
  SetActive(true);
  transGiftPanel->SetActive(false);
  resetUI();
  // No data answer comes on this path, so the opener's steps have to run here.
  OnComplete.Take()();
  registerBack();
  showUserInfo();
  WheelCheckHitPoint::HitSoundAction = Bind(this, &FameWheelController::onHit);
  runEffIdle();
}

void FameWheelController::OnClickSpin() { spin(1); }

void FameWheelController::OnClickSpinTen() { spin(10); }

// Checks the balance and sends the request. No coins are taken here, and the wheels stay still
// until onSpinAnswer accepts the answer.
void FameWheelController::spin(int turns) {
  PlayButtonSound();
  if (isStarted) return;
  // Any count but 1 is measured against the ten-spin price; the two callers pass 1 and 10.
  if (UserInfo::FameCoin < (turns == 1 ? COST_1_TURN : COST_10_TURN)) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough") + " " + Localised("fame_coin"),
                                                       Bind(this, &FameWheelController::onClickFameCoinPlus),
                                                       Localised("buy"));
  }
  transGiftPanel->SetActive(false);
  dataItemBig = {};
  dataItemSmall = {};
  // Set before the request, because the answer, the stop handlers and the reveal handlers all
  // branch on it.
  typeTurn = turns;
  ServiceHelper::Instance().Waited().OnGetGiftFameWheel(Bind(this, &FameWheelController::onSpinAnswer), turns);
}

void FameWheelController::onSpinAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refused spin ends here, with the wheels at rest and the turns not counted.
  if (answer.GetInt("code") != 1) return;
  dataGiftReceive = answer.GetDictionary("data");
  dataItemBig = dataGiftReceive.GetDictionary("turn_big");
  dataItemSmall = dataGiftReceive.GetDictionary("turn_small");
  // Points equal the coins spent: a balance of 25 before the answer and 15 after it adds 10. The
  // cast holds a difference too large for an int at the limit instead of wrapping it.
  if (const std::optional<int64_t> before = AnswerBalances::Before("fame_coin"))
    PrizeRushHelper::AddPoint("fame_coin", SaturatedCast<int>(*before - UserInfo::FameCoin.Value()), 0);

  // The server has granted the gifts: the reveal owns them until they are shown, or until the screen goes.
  if (typeTurn == 1) {
    // The small wheel's gift goes first, because HandOutNext follows this order and the small
    // wheel normally stops first.
    giftReveal->Hold({{dataItemSmall.GetDictionary("gift")}, {dataItemBig.GetDictionary("gift")}}, kModule, kModule);
  } else {
    giftReveal->Hold(panelSteps(dataGiftReceive.GetList("turn_big_10"), dataGiftReceive.GetList("turn_small_10")),
                     kModule, kModule);
  }
  // Must come after Hold: a sector that a wheel refuses runs its stop handler at once, and that
  // handler takes gifts from the reveal.
  turnWheel(dataItemBig.GetInt("index").Value(), dataItemSmall.GetInt("index").Value());
  // Turns are counted here and not read from the answer. With turnMax 50, a ten-spin at 45 gives
  // 55 and makes the bonus claimable.
  curTurn += typeTurn;
  EventAccummulateHelper::AddPoint("accumulate_turn_silver_gold", typeTurn * kPointsPerTurn);
  if (sttBonus == None && curTurn >= turnMax) sttBonus = Claim;
  resetUI();
}

void FameWheelController::turnWheel(int bigSector, int smallSector) {
  // Both flags must be down before a wheel starts, since the stop handlers hand nothing out once
  // their flag is up.
  isReceiveBig = false;
  isReceiveSmall = false;
  idleSwing->StopSwing();
  isStarted = true;
  CheckWheelRunning(true);
  refreshGems();
  // A sector that the wheel does not have gives no turn, but its gift is still handed over.
  if (!smallWheel.Start(smallSector)) smallWheelStopped();
  if (!bigWheel.Start(bigSector)) bigWheelStopped();
}

void FameWheelController::Update() {
  // The big wheel's stop clears isStarted, yet the small wheel may still be turning if the big one
  // got no turn, so either condition keeps the update going.
  if (!isStarted && !smallWheel.IsRunning()) return;
  const float seconds = Clock::DeltaTime();
  const double time = Clock::Time();
  if (smallWheel.IsRunning()) {
    // The last step sets the resting angle before the stop handler runs. The outer test fails from
    // the next frame on, so a turn ends only once.
    transSmallWheel->SetRotation(smallWheel.Step(seconds));
    if (!smallWheel.IsRunning()) smallWheelStopped();
  }
  if (bigWheel.IsRunning()) {
    transBigWheel->SetRotation(bigWheel.Step(seconds));
    if (!bigWheel.IsRunning()) bigWheelStopped();
  }
  // The sway fades as progress goes from 0 to 1: halfway, the small arrow swings at most 7.5 and
  // the big one 5.25, and at 1 the factor is 0. Using q - 1 gives the big arrow the opposite sign.
  const float p = smallWheel.Progress(), q = bigWheel.Progress();
  transArrowSmall->SetRotation((1 - p) * kArrowSway * static_cast<float>(std::sin(kArrowSpeed * time)));
  transArrowBig->SetRotation((q - 1) * kArrowSway * kBigArrowShare *
                             static_cast<float>(std::sin(kBigArrowSpeed * time)));
}

void FameWheelController::smallWheelStopped() {
  // exchange raises the flag and returns its old value, so a repeated stop does nothing.
  if (std::exchange(isReceiveSmall, true)) return;
  if (typeTurn == 1) {
    giftReveal->HandOutNext();
  } else {
    showPanelGift();
  }
}

void FameWheelController::bigWheelStopped() {
  // Cleared first, because runEffIdle does nothing while a spin is on.
  isStarted = false;
  CheckWheelRunning(false);
  // In a ten-spin nothing is handed out here, as the panel's reveal shows both wheels' gifts.
  if (typeTurn == 1 && !std::exchange(isReceiveBig, true)) giftReveal->HandOutNext();
  // With the panel open the swing waits for hideGiftPanel.
  if (!transGiftPanel->ActiveSelf()) runEffIdle();
}

void FameWheelController::onHit() {
  if (isStarted) SoundController::Instance().PlaySoundEffect("wishing_wheel_hit");
}

void FameWheelController::onPanelStep(int position, const JsonMap& gift) {
  // A single spin has no panel, so its gift goes to the ordinary gift popup.
  if (typeTurn == 1) return GiftManager::Instance().ShowGiftReceive(gift, kModule, kModule, false);
  // Position 7 is row 2, part 1, which shows that row's small gift as ShowGift(0); position 8
  // shows its big gift.
  const int row = position / 3;
  // Steps for rows that the layout does not have are passed over.
  if (row >= static_cast<int>(listGroupGiftItem.size())) return;
  if (position % 3 == 0) return listGroupGiftItem[row]->ShowRow();
  listGroupGiftItem[row]->ShowGift(position % 3 - 1, gift);
}

void FameWheelController::showPanelGift() {
  transGiftPanel->SetActive(true);
  // Hidden until onPanelDone, so the panel can neither be closed nor start another spin in the
  // middle of the reveal.
  for (Ref<Button> button : {btnClosePanel, btnSpinPanel, btnSpinTenPanel}) button->SetActive(false);
  for (const Ref<FameWheelGroupItem>& row : listGroupGiftItem) row->SetActive(false);
  isShowDone = false;
  // Counts the same list that panelSteps was built from, so the end time fits the steps.
  giftReveal->Play(panelDoneAt(dataGiftReceive.GetList("turn_big_10").Count()));
}

void FameWheelController::onPanelDone() {
  if (typeTurn == 1) return;
  for (Ref<Button> button : {btnClosePanel, btnSpinPanel, btnSpinTenPanel}) button->SetActive(true);
  isShowDone = true;
}

void FameWheelController::hideGiftPanel() {
  transGiftPanel->SetActive(false);
  if (!ActiveInTree()) return;
  runEffIdle();
  resetUI();
}

void FameWheelController::onClickReceiveBonus() {
  if (sttBonus == Done) return PopupController::Instance().ShowAlertBubble(Localised("already_claimed_all"));
  if (sttBonus == None) {
    // Before the bonus is earned, a click only shows a tooltip for the main pet's pieces.
    return router().ShowTooltipItem(GiftKey::PIECE, JsonMap{{std::to_string(idPetBonus), 0}}, "", {});
  }
  // Only Claim gets this far. turnMax is the key under which the bonus arrived, and it tells the
  // server which one is claimed.
  ServiceHelper::Instance().Waited().OnGetGiftBonusFameWheel(Bind(this, &FameWheelController::onBonusAnswer),
                                                             turnMax.Value());
}

void FameWheelController::onBonusAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, kModule, true);
  AddToHolding(curBonusReceive, HoldingCount::Steps(1), "bonuses");
  // Surplus turns count towards the next bonus: 55 less 50 leaves 5 and returns to None, while 105
  // leaves 55 and stays at Claim unless the limit is reached.
  curTurn -= turnMax;
  if (curBonusReceive >= BONUS_MAX) {
    sttBonus = Done;
  } else if (curTurn < turnMax) {
    sttBonus = None;
  }
  resetUI();
}

void FameWheelController::onRefreshClick() {
  if (sttBonus == Done) return PopupController::Instance().ShowAlertBubble(Localised("cannot_change_pet_fame_wheel"));
  // A fee below 1 means a free exchange, which needs neither a balance check nor a confirmation.
  if (resetFee < 1) return sendNewPair();
  if (UserInfo::Gem.Value() < resetFee) {
    return PopupController::Instance().ShowAlertBubble(
        Localised("not_enough_arena_coin_reset", std::to_string(resetFee.Value()) + " " + Localised("gem")));
  }
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_reset_2", resetFee, Localised("gem")),
      {.Callback = Bind(this, &FameWheelController::sendNewPair), .TitleConfirm = "OK", .VisibleBtnCancel = true});
}

void FameWheelController::sendNewPair() {
  ServiceHelper::Instance().Waited().OnResetPetFameWheel(Bind(this, &FameWheelController::onNewPairAnswer));
}

void FameWheelController::onNewPairAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  refreshGems();
  // Here "main" and "normal" lie directly in the data, not under a bonus key as in the data
  // answer.
  showBonusPets(data);
  // Wheels are refilled only when the answer carries their lists; otherwise they keep their
  // present gifts.
  if (data.ContainsKey("turn_small")) fillWheel(data.GetList("turn_small"), listItemsSmallWheel);
  if (data.ContainsKey("turn_big")) fillWheel(data.GetList("turn_big"), listItemsBigWheel);
  resetUI();
  loadPetPictures();
}

void FameWheelController::onClickFameCoinPlus() {
  PopupAlertBuy::OnActionClose += Bind(this, &FameWheelController::refreshGems);
  ParamAlertBuy options;
  options.ItemType = "fame_coin";
  options.Title = Localised(NameItemConfig::GetKeyNameByType(options.ItemType));
  options.TitleConfirm = Localised("buy");
  options.CostType = "gem";
  options.Cost = priceFameCoin;
  options.QuantityAvailable = ClampedLong(UserInfo::Gem.Read());
  options.MaxValue = ClampedInt(kMostCoins);
  options.Callback = Bind(this, &FameWheelController::buyFameCoin);
  PopupController::Instance().ShowPopupAlertBuy(options);
}

void FameWheelController::buyFameCoin(int quantity) {
  // Multiplied in 64 bits, since a price of 300000 for 9999 coins is 2999700000, more than an int
  // holds.
  const ClampedLong price = priceFameCoin * int64_t{quantity};
  // Too few gems end the purchase without a message or a request.
  if (UserInfo::Gem.Value() < price) return;
  ServiceHelper::Instance().Waited().BuyFameCoin(Bind(this, &FameWheelController::onFameCoinBought), quantity);
}

void FameWheelController::onFameCoinBought(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kModule, "", true);
  // Both redraws read UserInfo; this method writes no balance itself.
  resetUI();
  refreshGems();
}

void FameWheelController::refreshGems() {
  // The user bar may not exist, and then there is nothing to redraw.
  if (router().infoUser) router().infoUser->ShowGem(UserInfo::Gem.Value());
}

void FameWheelController::onClickClose() {
  // Registered anew before the test, so a press during a spin, which closes nothing, still leaves
  // a back action in place.
  registerBack();
  if (!isStarted) Close();
}

void FameWheelController::Close() {
  // A spin cut short comes to rest at once; its gifts reach the player as the screen goes.
  if (isStarted) {
    // Finish comes before the angles are read, so both wheels are drawn where they come to rest.
    bigWheel.Finish();
    smallWheel.Finish();
    transBigWheel->SetRotation(bigWheel.Angle());
    transSmallWheel->SetRotation(smallWheel.Angle());
    isStarted = false;
    // Raised flags keep the stop handlers from handing out anything more for this spin.
    isReceiveBig = isReceiveSmall = true;
    CheckWheelRunning(false);
  }
  RemoveBasicModule();
  OnClose.Take()();
  // Drops steps that no data answer has run yet, so they cannot run at a later opening.
  OnComplete.Clear();
  SetActive(false);
}

}  // namespace vorn
