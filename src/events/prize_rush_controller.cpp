/*
 * Paints the state that PrizeRushHelper holds in statics and sends the player's claims to the
 * server. OnShow copies the ladder's points into listMile, picks the first unclaimed milestone as
 * nextDataMile, paints it and starts the countdown. A claim's answer writes the new status to the
 * helper, after which the same picking and painting run again. The back bar, the back action and
 * the alert at the event's end all leave through CallClose.
 */
#include "events/prize_rush_controller.h"

#include <algorithm>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "events/prize_rush_helper.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(PrizeRushController)
ON_RELOAD(PrizeRushController::DisposeEvent)

namespace {

using enum Enums::StatusReceive;

constexpr const char* kHelpKey = "prize_rush";
// Joined with a look's banner name to find a background by its sprite name, such as
// BannerEvent_gem.
constexpr const char* kBannerPrefix = "BannerEvent_";
constexpr int kBackBarOrder = 125;
constexpr int kAlertOrder = 2000;
constexpr float kFillSeconds = 1;
/// The ball that stands for every summon ball on the window.
JsonMap summonBallIcon() { return JsonMap{{"3", 0}}; }

/// The point types in the order in which they choose the material icon; the last counted one wins.
struct MaterialLook {
  const char* type;
  const char* banner;
};
// Silver coins keep their own icon but share the gold banner. If gem and silver_coin both count,
// silver_coin comes later and sets both the icon and BannerEvent_gold_coin.
constexpr MaterialLook kMaterialLooks[] = {
    {PrizeRushHelper::TYPE_SUMMON_BALL, PrizeRushHelper::TYPE_SUMMON_BALL},
    {PrizeRushHelper::TYPE_FAME_COIN, PrizeRushHelper::TYPE_FAME_COIN},
    {PrizeRushHelper::TYPE_GEM, PrizeRushHelper::TYPE_GEM},
    {PrizeRushHelper::TYPE_SILVER_COIN, PrizeRushHelper::TYPE_GOLD_COIN},
    {PrizeRushHelper::TYPE_GOLD_COIN, PrizeRushHelper::TYPE_GOLD_COIN},
};

void setEnabled(const Ref<Button>& button, bool enabled) {
  button->SetInteractable(enabled);
  // The press effect is a component of its own, so it has to be switched along with the button; a
  // button without one is fine.
  if (const Ref<EffectScaleClick> press = button->GetNode()->Get<EffectScaleClick>()) press->AllowPointer = enabled;
}

}  // namespace

void PrizeRushController::DisposeEvent() {
  // Both actions are static and outlive the window, so handlers bound before a reload would
  // otherwise stay in them.
  OnComplete.Clear();
  OnClose.Clear();
}

void PrizeRushController::OnCreate() {
  btnClaim->OnClick += Bind(this, &PrizeRushController::onClickClaim);
  btnGo->OnClick += Bind(this, &PrizeRushController::onClickGo);
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) {
    backComponent->InitData(Bind(this, &PrizeRushController::CallClose), Bind(this, &PrizeRushController::onClickHelp),
                            kBackBarOrder);
  }
}

void PrizeRushController::OnShow() {
  SetActive(true);
  // This background stays when no known point type counts, as showMaterial then returns before
  // touching it.
  if (!texturesBG.empty()) imgBG->SetSprite(texturesBG.front());

  listMile = PrizeRushHelper::DataMile.Points();
  // Must come before updateUI, which reads nextDataMile for the gift, the progress and the claim
  // button.
  chooseNextMile();
  updateUI(false);
  showMaterial();

  const int64_t timeLeft = PrizeRushHelper::TimeEnd - GameStatic::SERVER_TIME;
  RemoveBasicModule();
  // Registered before the expiry check, so that a window opened after the end has its back action
  // too.
  AddActionBack(Bind(this, &PrizeRushController::CallClose));
  if (timeLeft < 0) {
    showTime(0);
    return onEndEvent();
  }
  showTime(static_cast<int>(timeLeft));
  // The timer is kept from one opening to the next and started anew; onEndEvent drops it, and a
  // later opening then creates another.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(static_cast<int>(timeLeft), Bind(this, &PrizeRushController::showTime),
                             Bind(this, &PrizeRushController::onEndEvent));
}

// Takes the first milestone in listMile that is not Done: with 100 Done and 200 not, it stops at
// 200. When all are Done the last one stays selected, and an empty list leaves a default
// milestone, so callers check the status.
void PrizeRushController::chooseNextMile() {
  nextDataMile = {};
  for (int points : listMile) {
    nextDataMile = PrizeRushHelper::DataMile.Get(points);
    if (nextDataMile.Status != Done) return;
  }
}

void PrizeRushController::showMaterial() {
  std::string banner;
  for (const MaterialLook& look : kMaterialLooks) {
    if (!PrizeRushHelper::Counts(look.type)) continue;
    // Compared as a string_view because == on two plain char pointers would compare addresses, not
    // text.
    const bool isBall = std::string_view(look.type) == PrizeRushHelper::TYPE_SUMMON_BALL;
    itemMaterial->InitData(look.type, isBall ? summonBallIcon() : JsonMap{}, 0);
    banner = look.banner;
  }
  if (banner.empty()) return;
  const auto named = std::find_if(texturesBG.begin(), texturesBG.end(),
                                  [&](const Sprite& texture) { return texture.Name() == kBannerPrefix + banner; });
  // Without a sprite of that name the background is emptied; the first texture set by OnShow does
  // not remain.
  imgBG->SetSprite(named != texturesBG.end() ? *named : Sprite());
}

void PrizeRushController::updateUI(bool tween) {
  // Cleared first, since this runs again after each claim and the old gift would stay beside the
  // new one.
  GameUtilities::ClearTransform(transformGift);
  GiftManager::Instance().ShowItemHaveFrame(nextDataMile.Gift, transformGift, Alignment::Right);
  btnGo->SetActive(false);
  updateClaimButton();

  const auto next = std::find(listMile.begin(), listMile.end(), nextDataMile.Id);
  // Progress is counted from the rung below, or from 0 for the first. With rungs 100 and 250 and
  // 180 points, the text reads 80/150 and the bar fills to about 0.53.
  const int previous = next == listMile.begin() || next == listMile.end() ? 0 : *(next - 1);
  // The point and the rungs come from an answer: a point below the rung under the next one is no progress.
  const int64_t span = std::max<int64_t>(int64_t{nextDataMile.Id} - previous, 0);
  const int64_t reached = std::clamp<int64_t>((ClampedLong(PrizeRushHelper::Point) - previous).Value(), 0, span);
  txtProgress->SetText(fmt::format("{}/{}", reached, span));
  // A span of zero shows a full bar and avoids a division by zero.
  const float fill = span > 0 ? static_cast<float>(reached) / static_cast<float>(span) : 1.f;
  if (!tween) return imgProgress->SetFillAmount(fill);

  imgProgress->SetFillAmount(0);
  // updateClaimButton above may have enabled the button; it is held back while the bar fills and
  // judged again when the tween completes.
  setEnabled(btnClaim, false);
  Tweens::Fill(imgProgress, fill, kFillSeconds).OnComplete(Bind(this, &PrizeRushController::updateClaimButton));
}

void PrizeRushController::updateClaimButton() {
  // Decided by points and Done alone, so a reached milestone whose status is still None can be
  // claimed as well.
  const bool reached = !listMile.empty() && PrizeRushHelper::Point >= nextDataMile.Id;
  setEnabled(btnClaim, reached && nextDataMile.Status != Done);
}

void PrizeRushController::showTime(int seconds) { txtTime->SetText(GameUtilities::ConverSecondToDays(seconds)); }

void PrizeRushController::onEndEvent() {
  // The member is emptied as the timer is destroyed, so OnShow will not reuse a dead one. It may
  // be null already when the window opens after the end.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  options.Callback = Bind(this, [this] {
    CallClose();
    HomeNotices::HidePrizeRushButton();
    // With IsInit false, AddPoint and UpdateStatus do nothing until InitData runs again.
    PrizeRushHelper::IsInit = PrizeRushHelper::IsFirstInit = false;
  });
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"), options, kAlertOrder);
}

void PrizeRushController::onClickClaim() {
  ServiceHelper::Instance().Waited().OnGetGiftPrizeRush(Bind(this, &PrizeRushController::onClaimAnswer),
                                                        nextDataMile.Id);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void PrizeRushController::onClaimAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "", "", true);
  // Has to precede chooseNextMile, which reads statuses from the helper and would otherwise pick
  // the same milestone again.
  PrizeRushHelper::UpdateStatus(nextDataMile.Id, Done);
  chooseNextMile();
  // The bar is animated only toward a further prize; after the last one the final state is painted
  // at once.
  updateUI(nextDataMile.Status != Done);
  HomeNotices::DispatchNotify(Enums::RedDotNotify::PrizeRush, PrizeRushHelper::CheckNotify(), true);
}

void PrizeRushController::onClickHelp() { MainGameController::Instance().ShowHelp(kHelpKey); }

void PrizeRushController::CallClose() {
  SetActive(false);
  // Taken out before it is called, so a handler that leads back here finds nothing left to run.
  OnClose.Take()();
  RemoveBasicModule();
}

}  // namespace vorn
