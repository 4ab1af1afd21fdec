/*
 * Runs a wheel whose spins are bought. Init fills sectors and counters from the server's answer,
 * onBought adds a spin and onTurn spends one; the status worked out from those counters decides
 * which button shows. The server has chosen gift and sector before the wheel moves: onTurn gives
 * the gift to the reveal, Update turns the wheel, and onSpinEnd hands the gift out. While
 * isRunningWheel is set, new turns and the close button are refused, but the end of the offer's
 * time still closes the wheel. Handlers for OnComplete must be added before Init, which runs them.
 */
#include "rewards/offers/newbie_super_wheel_controller.h"

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/banner/event_banner_manager.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "rewards/offers/offer_expiry.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/wheels/wheel_sector.h"

namespace vorn {

// The wheel's actions are static and outlive any one screen, so a reload clears them through
// DisposeEvent.
REGISTER_COMPONENT(NewbieSuperWheelItem)
REGISTER_COMPONENT(NewbieSuperWheelController)
ON_RELOAD(NewbieSuperWheelController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr int kBackBarOrder = 15;
// Doubles as the package's type and the key of its name, besides labelling the gifts, so a change
// here reaches the purchase report too.
constexpr const char* kModule = "newbie_super_wheel";

void showDot(bool shown) { HomeNotices::DispatchNotify(Enums::RedDotNotify::NewbieSuperWheel, shown, true); }

}  // namespace

// A sector.

void NewbieSuperWheelItem::OnCreate() { giftScale = transContainer->Scale().x; }

// The fit starts from giftScale, read once at creation, so refilling a sector does not build on
// the scale left by an earlier fit.
void NewbieSuperWheelItem::Init(const JsonMap& dataItem, double totalRatio) {
  GiftManager::Instance().ShowItemGift(dataItem.GetDictionary("gift"), transContainer);
  FitSectorGift(transContainer, GetNode()->Size(), giftScale);
  slot = dataItem.GetInt("id").Value();
  // fill passes the sum of every record's percent, including records that it then skips for a bad
  // index.
  ratio = SectorChance(dataItem.GetDouble("percent"), totalRatio);
  NoteChanceLater(this, transContainer, ratio);
}

void NewbieSuperWheelItem::ClearTransform() { GameUtilities::ClearTransform(transContainer); }

// The wheel.

void NewbieSuperWheelController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void NewbieSuperWheelController::OnCreate() {
  btnPayment->OnClick += Bind(this, &NewbieSuperWheelController::onClickPayment);
  btnTurn->OnClick += Bind(this, &NewbieSuperWheelController::onClickTurn);
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) backComponent->InitData(Bind(this, &NewbieSuperWheelController::onClickClose), {}, kBackBarOrder);
  spin = WheelSpin({.sectorAngles = sectorsAngles,
                    .turns = kTurns,
                    .seconds = kSpinSeconds,
                    .ease = Ease::OutCubic,
                    .rest = WheelSpin::Rest::IntoTurn});
  // Bound once here, before any gift can be held, because HandOutNext reaches the player through
  // this step.
  giftReveal->OnStep = Bind(this, &NewbieSuperWheelController::onRevealStep);
}

void NewbieSuperWheelController::Init(const JsonMap& data) {
  const JsonMap content = data.GetDictionary("data");
  // Has to be read before fill, which builds the package from it.
  idPurchase = content.GetString("id_purchase");
  fill(content);
  const Action<> close = Bind(this, &NewbieSuperWheelController::onClickClose);
  // Removing first keeps a repeated Init from stacking a second close on the back actions.
  removeActionBack(close);
  AddActionBack(close);
  WheelCheckHitPoint::HitSoundAction = Bind(this, &NewbieSuperWheelController::onHit);
  txtNameEvent->SetText(Localised(NAME_EVENT_KEY));
}

void NewbieSuperWheelController::fill(const JsonMap& data) {
  // Every sector is emptied first, since the answer may lack a record for some; those then stay
  // blank instead of showing an old gift.
  for (const Ref<NewbieSuperWheelItem>& sector : listItemsWheel) sector->ClearTransform();
  SetActive(true);
  txtTimeRemain->SetText("");
  txtTimeRemain->SetActive(false);
  limitSpin = data.GetInt("limit_spin");
  // Two keys that are easy to swap: total_spin is the spins held and not yet used, spin_total the
  // spins already made, which is what limit_spin caps.
  totalSpin = data.GetInt("total_spin").Value();
  curSpined = data.GetInt("spin_total").Value();
  vipPoint = data.GetInt("vip_point");
  giftNow = data.GetDictionary("gift_now");
  txtGems->SetText(giftNow && giftNow.ContainsKey("gem") ? "+" + std::to_string(giftNow.GetInt("gem").Value()) : "");
  recomputeStatus();

  const JsonList sectors = data.GetList("random");
  double total = 0;
  if (sectors) {
    for (const JsonMap& record : sectors.Maps()) total += record.GetDouble("percent");
    for (const JsonMap& record : sectors.Maps()) {
      const ClampedInt index = record.GetInt("index");
      // The server counts sectors from 1 and the list from 0: with eight sectors, index 8 fills
      // entry 7, while 0 and 9 are logged and skipped.
      if (index < 1 || index > static_cast<int>(listItemsWheel.size())) {
        Log::Warning("newbie super wheel: no sector {}", index);
        continue;
      }
      listItemsWheel[(index - 1).Value()]->Init(record, total);
    }
  }

  // Used as the seconds left, not as a moment in time. At zero no countdown starts and the label
  // stays hidden.
  timeEndEvent = data.GetInt("time_end").Value();
  if (timeEndEvent > 0) startCountdown(timeEndEvent);

  btnPayment->SetActive(false);
  package = {idPurchase, kModule, kModule};
  isAvailableToPurchase = package.IsSold();
  if (isAvailableToPurchase) txtCostPayment->SetText(package.PriceText());
  // Taken out before it runs, so a later fill does not repeat these handlers.
  OnComplete.Take()();
  updateButtons();
}

// The limit is tested first. With limitSpin 3, curSpined 3 gives Done even if a spin is still
// held; curSpined 2 gives Claim with one spin held and None with none.
void NewbieSuperWheelController::recomputeStatus() {
  status = curSpined >= limitSpin ? Done : totalSpin > 0 ? Claim : None;
}

// At most one button shows, and Done hides both. During a spin the visible one stays in place but
// cannot be pressed.
void NewbieSuperWheelController::updateButtons() {
  btnPayment->SetActive(status == None && isAvailableToPurchase);
  btnTurn->SetActive(status == Claim);
  for (const Ref<Button>& button : {btnPayment, btnTurn}) button->SetInteractable(!isRunningWheel);
}

// Time.

void NewbieSuperWheelController::startCountdown(int seconds) {
  txtTimeRemain->SetActive(true);
  // The timer is made once and started again on later fills, so one screen does not run two
  // countdowns.
  if (!timerControllerEndEvent) timerControllerEndEvent = GameUtilities::CreateTimer(GetNode());
  timerControllerEndEvent->InitTimer(
      seconds,
      [label = txtTimeRemain](int left) {
        label->SetText(Localised("ends_in", GameUtilities::ConverSecondToDays(left)));
      },
      Bind(this, &NewbieSuperWheelController::onTimeEnd));
}

// Goes to closeWheel, not onClickClose, because the latter refuses to close while the wheel turns.
void NewbieSuperWheelController::onTimeEnd() { ShowOfferExpired(Bind(this, &NewbieSuperWheelController::closeWheel)); }

// Spinning.

void NewbieSuperWheelController::onHit() {
  // The hit action stays set between spins, so hits outside a spin are silenced here.
  if (isRunningWheel) SoundController::Instance().PlaySoundEffect("wishing_wheel_hit");
}

void NewbieSuperWheelController::onClickTurn() {
  if (totalSpin <= 0 || isRunningWheel) return;
  PlayButtonSound();
  ServiceHelper::Instance().Waited().OnGetGiftNewbieSuperWheel(Bind(this, &NewbieSuperWheelController::onTurn));
}

void NewbieSuperWheelController::onTurn(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code leaves before the counters change, so a refused turn costs no spin.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  dataGiftTurn = data.GetDictionary("gift");
  // The server has granted the gift: the reveal owns it until the wheel stops, or until the screen goes.
  giftReveal->Hold({{dataGiftTurn}}, kModule, NAME_EVENT_KEY);
  // Moves one spin from held to used before the status is worked out. From 2 held and 0 used of 3,
  // this gives 1 and 1, so Claim remains and the dot stays lit.
  --totalSpin;
  AddToHolding(curSpined, HoldingCount::Steps(1), "spins");
  recomputeStatus();
  updateButtons();
  showDot(status == Claim);
  startSpin(data.GetInt("index").Value());
  // Only the spin that reaches the limit refreshes the banner and the list of running events.
  if (status != Done) return;
  MainGameController& router = MainGameController::Instance();
  if (router.dev3Module && router.dev3Module->eventBannerManager) {
    router.dev3Module->eventBannerManager->RecallInfoEventBanner();
  }
  router.GetAllEventsOngoing();
}

void NewbieSuperWheelController::startSpin(int sector) {
  if (const Ref<InfoUser> bar = MainGameController::Instance().infoUser.Get()) bar->ShowGem(UserInfo::Gem.Value());
  // A sector that the wheel does not have gives no turn, but its gift is still handed over.
  if (!spin.Start(sector)) return onSpinEnd();
  isRunningWheel = true;
  updateButtons();
}

void NewbieSuperWheelController::Update() {
  if (!isRunningWheel) return;
  // The angle is applied before the end is tested, so the last step is drawn before the gift comes
  // out.
  transCircleGift->SetRotation(spin.Step(Clock::DeltaTime()));
  if (!spin.IsRunning()) onSpinEnd();
}

float NewbieSuperWheelController::WheelAngle() const { return transCircleGift->Rotation(); }

// The flag must drop before updateButtons, which would otherwise leave the buttons locked. Also
// called straight from startSpin when no turn could start.
void NewbieSuperWheelController::onSpinEnd() {
  isRunningWheel = false;
  updateButtons();
  giftReveal->HandOutNext();
}

void NewbieSuperWheelController::onRevealStep(int, const JsonMap& gift) {
  GiftManager::Instance().ShowGiftReceive(gift, kModule, NAME_EVENT_KEY, false);
}

// Buying.

void NewbieSuperWheelController::onClickPayment() {
  // Availability is the one noted by the last fill. No failure handler is passed to Buy, so a
  // failed purchase leaves the counters as they were.
  if (!isAvailableToPurchase) return;
  PlayButtonSound();
  package.Buy(vipPoint.Value(), Bind(this, &NewbieSuperWheelController::onBought));
}

void NewbieSuperWheelController::onBought() {
  // The server has credited the package's gems with the purchase.
  if (!giftNow.IsNullOrEmpty()) {
    GiftManager::AddGifts(giftNow, kModule, "");
    // Follows AddGifts so that the bar shows the balance with the new gems.
    if (const Ref<InfoUser> bar = MainGameController::Instance().infoUser.Get()) bar->ShowGem(UserInfo::Gem.Value());
  }
  btnPayment->SetActive(false);
  // Set directly: the buy button shows only at None, which means below the limit, and a spin is
  // now being added.
  status = Claim;
  AddToHolding(totalSpin, HoldingCount::Steps(1), "spins");
  updateButtons();
  showDot(true);
}

// Closing.

void NewbieSuperWheelController::onClickClose() {
  // Registered again before the running check, so a press refused during a spin still leaves a
  // back action for the next one.
  AddActionBack(Bind(this, &NewbieSuperWheelController::onClickClose));
  if (isRunningWheel) return;
  closeWheel();
}

// Closing during a spin hands out its gift at once: the reveal applies what it holds when it is hidden.
void NewbieSuperWheelController::closeWheel() {
  // Jumps to the final angle and clears the flag, so Update cannot reach onSpinEnd and the gift is
  // left to the hiding below.
  if (isRunningWheel) {
    spin.Finish();
    transCircleGift->SetRotation(spin.Angle());
    isRunningWheel = false;
    updateButtons();
  }
  RemoveBasicModule();
  OnClose.Take()();
  // Drops handlers that no fill has taken, so they do not run when the wheel is next opened.
  OnComplete.Clear();
  SetActive(false);
}

}  // namespace vorn
