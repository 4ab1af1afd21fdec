/*
 * Puts an offer on the screen and lets the player decline it, close it or watch a video. The
 * video's outcome comes back through two hooks: the reward hook only sets a flag, and the closed
 * hook reads that flag and runs the caller's action. Closing the popup drops both actions and both
 * hooks, so showOffer sets them anew for each offer.
 */
#include "rewards/video_offer_popup.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/timer_controller.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(VideoOfferPopup)

void VideoOfferPopup::OnCreate() {
  btnWatchAds->OnClick += Bind(this, &VideoOfferPopup::onClickWatchAds);
  btnNoAds->OnClick += Bind(this, &VideoOfferPopup::onClickNoAds);
}

void VideoOfferPopup::showOffer(int order, Action<> onDeclined, Action<> onWatched) {
  canvas->SetSortingOrder(order);
  // Must come before the assignments below, as it clears both actions and the closed hook.
  resetAll();
  SetActive(true);
  AddActionBack(Bind(this, &VideoOfferPopup::OnClose));
  actionNoAds = std::move(onDeclined);
  actionWatchAds = std::move(onWatched);
  VideoHooks::Closed(screen) = Bind(this, &VideoOfferPopup::onCloseVideos);
}

void VideoOfferPopup::onClickWatchAds() {
  PlayButtonSound();
  const bool haveAd = VornSDKController::Instance().OnCheckVideoReward();
  Log::Debug("haveAd {}", haveAd);
  if (!haveAd) return PopupController::Instance().ShowAlertBubble(Localised("no_video_ads"));
  VideoHooks::Rewarded(screen) = Bind(this, &VideoOfferPopup::onGetReward);
  VornSDKController::Instance().CallShowVideos(placement);
}

void VideoOfferPopup::onGetReward(const std::string& reward, const std::string& place) {
  Log::Debug("onGetReward {} place {}", reward, place);
  haveReward = true;
  VideoHooks::Rewarded(screen).Clear();
}

void VideoOfferPopup::onCloseVideos() {
  // The flag is consumed here, so one reward runs the action once. A video closed without a reward
  // leaves the popup open for another try.
  if (std::exchange(haveReward, false)) {
    actionWatchAds();
    OnClose();
  }
  if (!GameStatic::MUTE_SOUND_IN_ADS) return;
  Routines::Start(GameUtilities::DelayFunction([] { SoundController::Instance().ForceMuteForRV(false); }));
}

void VideoOfferPopup::onClickNoAds() {
  // Must run before the close, which clears this action.
  actionNoAds();
  onClickClose();
}

void VideoOfferPopup::onClickClose() {
  PlayButtonSound();
  OnClose();
}

void VideoOfferPopup::OnClose() {
  SetActive(false);
  RemoveBasicModule();
  resetAll();
}

void VideoOfferPopup::resetAll() {
  actionWatchAds.Clear();
  actionNoAds.Clear();
  VideoHooks::Rewarded(screen).Clear();
  VideoHooks::Closed(screen).Clear();
}

}  // namespace vorn
