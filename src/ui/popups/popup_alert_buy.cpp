/*
 * Asks how many units to buy, open or exchange, and can let a rewarded video stand in for the
 * payment. ShowPopup copies the question into the popup, works out the largest quantity allowed
 * and hands the rest to QuantityPopup, which calls costLine whenever the quantity changes. The
 * video hooks are static, so each showing clears them before it sets its own. A video pays out in
 * two steps: the reward hook only notes that a reward was earned, and the close hook acts on it.
 */
#include "ui/popups/popup_alert_buy.h"

#include <algorithm>
#include <limits>

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(PopupAlertBuy)

namespace {

constexpr const char* kVideoPlacement = "buy_ticket_arena";

void unmuteMusic() { SoundController::Instance().ForceMuteForRV(false); }

}  // namespace

// With a stock of 25, a unit cost of 10, a limit of 5 and 4 used up, the stock pays for 2 but the
// room is 1, so the result is 1. A negative stock or a cost of zero skips the first bound, which
// also keeps the division from dividing by zero. With neither bound the largest int stands.
int ParamAlertBuy::LargestQuantity() const {
  ClampedLong largest(std::numeric_limits<int>::max());
  if (QuantityAvailable >= 0 && Cost > 0) largest = std::min(largest, QuantityAvailable / Cost);
  if (MaxValue > 0) largest = std::min(largest, ClampedLong(Room()));
  return static_cast<int>(largest);
}

void PopupAlertBuy::OnCreate() {
  QuantityPopup::OnCreate();
  btnWatchAdS->OnClick += Bind(this, &PopupAlertBuy::onClickWatchAds);
}

void PopupAlertBuy::ShowPopup(const ParamAlert& options, int order) {
  open(order, options.Title, options.TitleConfirm, options.Callback);
  txtContent->SetText(options.Content);
  // Without a message, its line would leave a gap between the item and the quantity.
  txtContent->GetNode()->Parent()->SetActive(!options.Content.empty());
  showItem(options.ItemType, options.idItem);
  showCostIcon(options.CostType, options.idCostItem);

  forgetVideo();
  btnWatchAdS->SetActive(options.VisibleBtnWatchAds);
  if (options.VisibleBtnWatchAds) {
    OnCloseVideoComplete = Bind(this, &PopupAlertBuy::onCloseVideos);
    actionWatchAds = options.CbAdsComplete;
  }

  // These three must be set before setQuantity, whose call to costLine reads them.
  openMode = options.OpenMode;
  cost = options.Cost;
  maxValue = options.LargestQuantity();
  setQuantity(std::min(options.InitValue, maxValue));
  allowChanges(options.ActiveChangeValue);
}

std::string PopupAlertBuy::costLine() const {
  using GameUtilities::ShortCutNumber;
  if (openMode) return ShortCutNumber(curValue) + "/" + ShortCutNumber(maxValue);
  // Widened before multiplying, so the total is not limited to an int. Three units at 50 give 150
  // over 50.
  return ShortCutNumber((int64_t{curValue} * cost).Value()) + "/" + ShortCutNumber(cost.Value());
}

void PopupAlertBuy::forgetVideo() {
  actionWatchAds.Clear();
  OnWatchComplete.Clear();
  OnCloseVideoComplete.Clear();
}

void PopupAlertBuy::onClickWatchAds() {
  VornSDKController& services = VornSDKController::Instance();
  if (!services.OnCheckVideoReward()) return PopupController::Instance().ShowAlertBubble(Localised("no_video_ads"));
  OnWatchComplete = Bind(this, &PopupAlertBuy::onGetReward);
  services.CallShowVideos(kVideoPlacement);
}

void PopupAlertBuy::onGetReward(const std::string&, const std::string&) {
  haveReward = true;
  OnWatchComplete.Clear();
}

void PopupAlertBuy::onCloseVideos() {
  // Taking the flag resets it, so one reward runs the caller's action once. A video closed early
  // leaves the popup open, with the offer still in place.
  if (std::exchange(haveReward, false)) {
    actionWatchAds.Take()();
    hide();
    forgetVideo();
  }
  // Not a routine of the popup's, which may be hidden by now.
  if (GameStatic::MUTE_SOUND_IN_ADS) Routines::Start(GameUtilities::DelayFunction(unmuteMusic));
}

}  // namespace vorn
