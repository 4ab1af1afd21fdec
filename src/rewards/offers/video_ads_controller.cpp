/*
 * Offers rewarded videos for gifts and a row of milestones for the views made. InitData fills the
 * screen from the server's data for one placement and starts the countdowns. onWatchAds starts a
 * video, onGetReward notes that it earned a reward, and onShowGift claims the gift once the video
 * closes. The answer shows the gift and asks the router to fill the screen again. A milestone
 * press goes from VideoAdsItem through onReceiveItem to the service, and its answer marks the item
 * in place without a refill.
 */
#include "rewards/offers/video_ads_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "app/video_ads_notices.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/player/vip_helper.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(VideoAdsItem)
REGISTER_COMPONENT(VideoAdsController)
ON_RELOAD(VideoAdsController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr const char* kModule = "videos_ads";
constexpr float kClaimDelay = 0.5f;
constexpr float kDoneAlpha = 0.5f;
/// `ColorHelper::Color_0_255_255`.
constexpr const char* kCyan = "00FFFF";

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

// A milestone.

void VideoAdsItem::OnCreate() {
  // The press widget is optional: without it on the node, the item sets up no press handler here.
  if (const Ref<EffectScaleClick> press = GetNode()->Get<EffectScaleClick>()) {
    press->HandleClick = Bind(this, &VideoAdsItem::OnClickItem);
  }
}

void VideoAdsItem::InitData(const JsonMap& entry, ClampedInt viewsMade, int position, int viewsRequired) {
  currentUserWin = viewsMade;
  index = ClampedInt(position);
  keyWin = currentRequireWin = ClampedInt(viewsRequired);
  // Items are used again on later fills, so the marks of the previous state are cleared before the
  // new one is applied.
  goEffectUnlock->SetActive(false);
  goLock->SetActive(false);
  status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
  OnLoadBg("free", imageBg, status);
  txtWin->SetText(std::to_string(viewsRequired));
  txtWin->SetAlpha(1);
  txtWin->SetColor(Color::White());
  txtWin->SetOutlineEnabled(true);
  // A reached milestone gets its effect first, and the check for Done below takes it away again. A
  // claimed milestone has also been reached, so the order of the two matters.
  if (viewsMade >= viewsRequired) goEffectUnlock->SetActive(true);
  if (status == Done) {
    txtWin->SetAlpha(kDoneAlpha);
    goEffectUnlock->SetActive(false);
  }
  GameUtilities::ClearTransform(transformGift);
  GiftManager::Instance().ShowItemGift(entry.GetDictionary("gift").Clone(), transformGift);
  vipPoint = entry.GetInt("vip_point");
  txtVipPoint->SetActive(vipPoint >= 1);
  if (vipPoint >= 1) txtVipPoint->SetText(Localised("vip_exp", vipPoint));
}

// Repeats the claimed look of InitData, so that a claim shows at once without new data. The status
// changes before OnLoadBg, which picks the background by it.
void VideoAdsItem::MarkDone() {
  status = Done;
  goEffectUnlock->SetActive(false);
  txtWin->SetAlpha(kDoneAlpha);
  OnLoadBg("free", imageBg, status);
}

// With 5 views made, an unclaimed milestone at 5 can be claimed and one at 10 cannot.
bool VideoAdsItem::CanClaim() const { return status != Done && currentUserWin >= currentRequireWin; }

void VideoAdsItem::OnClickItem() {
  if (!CanClaim()) return;
  OnActionClick(index.Value(), currentRequireWin.Value());
}

// The screen.

void VideoAdsController::DisposeEvent() {
  OnComplete.Clear();
  OnWatchComplete.Clear();
}

void VideoAdsController::OnCreate() {
  btnCancel->OnClick += Bind(this, &VideoAdsController::onClose);
  btnWatch->OnClick += Bind(this, &VideoAdsController::onWatchAds);
  // Stays set until onClose clears it, whereas OnWatchComplete is set again for each video.
  OnCloseComplete = Bind(this, &VideoAdsController::onShowGift);
}

void VideoAdsController::InitData(const JsonMap& data, const std::string& type) {
  timeToRefresh = Localised("refresh");
  currentAllowATT = true;
  transformLockAllow->SetActive(false);
  transformBottom->SetActive(false);
  currentType = type;
  // Both timers are replaced on each fill, so that a countdown of the previous data cannot end
  // later and reopen the screen.
  for (Ref<TimerController>* timer : {&timerController, &timerControllerReset}) {
    if (*timer) std::exchange(*timer, nullptr)->DestroyTimer();
    *timer = GameUtilities::CreateTimer(GetNode());
  }

  const JsonMap entry = data.GetDictionary(type);
  txtTitle->SetText(Localised("video_ads_title_" + type));
  GameUtilities::ClearTransform(transformContainerGift);
  GiftManager::Instance().ShowItemGift(entry.GetDictionary("gift"), transformContainerGift);
  textAvailable = Localised("video_ads_available_in");
  const bool hasTurn = entry.GetInt("turn") >= 1;
  btnWatch->SetInteractable(hasTurn);
  scaleClickButtonWatch->SetEnabled(hasTurn);
  GameExtension::SetGrayColor(btnWatch->GetNode(), !hasTurn);
  // Without a turn the text counts down to the next one, and the end of the countdown may ask for
  // new data. With a turn, this timer is created but not started.
  if (!hasTurn) {
    const ClampedInt wait = entry.GetInt("time_reset");
    timerController->InitTimer(
        wait.Value(),
        [label = txtInfo, format = textAvailable](int seconds) {
          label->SetText(FillPlaceholders(format, {GameUtilities::ConvertSecondToHHMMSS(seconds)}));
        },
        reopenAfter(asksForTurns, wait.Value()));
  } else {
    GameExtension::ToNormal(btnWatch->GetNode());
    txtInfo->SetText(
        Localised("video_remaining", UtilitiesLog::LogColor(kCyan, std::to_string(entry.GetInt("turn").Value()))));
  }

  ClampedInt totalViews{};
  for (const auto& [key, value] : data) {
    // Sums the views of all placements and not just the one shown: 3 in one and 2 in another give
    // 5. Plain values such as the bonus view count are skipped. The sum is used for the report
    // below.
    if (value.IsMap()) totalViews += value.AsMap().GetInt("total_receive");
  }

  if (data.ContainsKey("bonus")) {
    transformBottom->SetActive(true);
    const ClampedInt viewsMade = data.GetInt("bonus_view");
    std::vector<std::pair<int, JsonMap>> milestones;
    for (const auto& [key, value] : data.GetDictionary("bonus"))
      milestones.emplace_back(ParseNumber<int>(key).Value(), value.AsMap());
    // The keys are view counts and are ordered as numbers: 10, 5 and 20 become 5, 10 and 20. The
    // order gives each item its position and makes the last one the goal of the progress bar.
    std::stable_sort(milestones.begin(), milestones.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const Ref<VideoAdsItem>& item : videoAdsItems) item->SetActive(false);
    for (size_t position = 0; position < milestones.size() && position < videoAdsItems.size(); ++position) {
      const Ref<VideoAdsItem> item = videoAdsItems[position];
      item->SetActive(true);
      // Both actions are set before InitData, which already calls OnLoadBg while it fills the
      // item.
      item->OnLoadBg = Bind(this, &VideoAdsController::onLoadBgItem);
      item->OnActionClick = Bind(this, &VideoAdsController::onReceiveItem);
      item->InitData(milestones[position].second, viewsMade, static_cast<int>(position), milestones[position].first);
    }
    // 7 views with a last milestone of 20 show 7/20 and fill the bar to 0.35. Without milestones
    // the goal is 0, and the check below avoids dividing by it.
    const int last = milestones.empty() ? 0 : milestones.back().first;
    txtProgress->SetText(fmt::format("{}/{}", viewsMade, last));
    imageFillProgress->SetFillAmount(last > 0 ? static_cast<float>(viewsMade) / static_cast<float>(last) : 0);
    const ClampedInt toReset = data.GetInt("bonus_reset_time");
    timerControllerReset->InitTimer(
        toReset.Value(),
        [label = txtTimeRefresh, refresh = timeToRefresh](int seconds) {
          label->SetText(fmt::format("{}:{}", refresh,
                                     UtilitiesLog::LogColor("00CCFF", GameUtilities::ConvertSecondToHHMMSS(seconds))));
        },
        reopenAfter(asksForBonus, toReset.Value()));
  }
  GameExtension::ToNormal(transformProcess);
  // Only the fill that follows a paid-out video is reported; the exchange resets the mark so that
  // later fills are not.
  if (std::exchange(reportView, false)) {
    VornSDKController::Instance().LogEventWithLevel("rv_show", {{"placement", type}, {"count", totalViews.Value()}});
  }
  OnComplete.Take()();
  AddActionBack(Bind(this, &VideoAdsController::onClose));
}

void VideoAdsController::onLoadBgItem(const std::string& kind, const Ref<Image>& image, Enums::StatusReceive state) {
  // The claimed state wins over the kind, so a claimed free item gets the first background.
  const char* name = state == Done    ? "bottom-item-bg0001"
                     : kind == "free" ? "bottom-item-bg0002"
                                      : "bottom-item-bg0003";
  // If the sprite is not found, the image keeps the one it has.
  if (const Sprite sprite = SpriteAtlasHelper::GetSpriteByName(sprites, name)) image->SetSprite(sprite);
}

void VideoAdsController::onWatchAds() {
  const bool ready = VornSDKController::Instance().OnCheckVideoReward();
  Log::Debug("haveAd {}", ready);
  if (!ready) return PopupController::Instance().ShowAlertBubble(Localised("no_video_ads"));
  // Set before the video starts, so that the handler is in place when the reward is reported.
  OnWatchComplete = Bind(this, &VideoAdsController::onGetReward);
  VornSDKController::Instance().CallShowVideos("");
}

void VideoAdsController::onGetReward(const std::string& reward, const std::string& placement) {
  Log::Info("video reward {} {}", reward, placement);
  // Only notes the reward. The claim waits for the video to close, and clearing the action leaves
  // further reports without this handler until the next video.
  haveReward = true;
  OnWatchComplete.Clear();
}

void VideoAdsController::onShowGift() {
  // The exchange ties one claim to one reward: a video closed without a reward claims nothing, and
  // a second close report does not claim again.
  if (std::exchange(haveReward, false)) {
    ServiceHelper::Instance().Waited().ReceiveGiftVideoAds(Bind(this, &VideoAdsController::onReceiveGiftComplete),
                                                           currentType, currentAllowATT);
  }
  if (GameStatic::MUTE_SOUND_IN_ADS && ActiveInTree()) StartRoutine(unmuteNextFrame());
}

Routine VideoAdsController::unmuteNextFrame() {
  co_await NextFrame();
  SoundController::Instance().ForceMuteForRV(false);
}

void VideoAdsController::onReceiveGiftComplete(const std::string& result) {
  // Handled half a second later, even if the screen has gone by then: the view has been counted, so its gift is due.
  Tweens::Delay(nullptr, kClaimDelay, [result] {
    // The delayed step holds only the answer text and finds the screen through the router, so it
    // does not depend on this object still existing.
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
    MainGameController& controller = router();
    // Set before ShowVideoAds below, so that the fill it leads to reports the view.
    if (controller.videoAdsController) controller.videoAdsController->reportView = true;
    // If the screen has gone, its placement is unknown and "home" is used.
    const std::string type =
        controller.videoAdsController ? controller.videoAdsController->currentType : std::string("home");
    controller.ShowVideoAds(type);
  });
}

void VideoAdsController::onReceiveItem(int position, int viewsRequired) {
  // Kept for the answer, which is handled without a position of its own. The service is given the
  // required views, while the position finds the item to mark.
  curreintIndexReceive = position;
  Log::Debug("onReceiveItem {}", position);
  ServiceHelper::Instance().Waited().ReceiveGiftBonusVideoAds(Bind(this, &VideoAdsController::onReceiveItemComplete),
                                                              viewsRequired);
}

void VideoAdsController::onReceiveItemComplete(const std::string& result) {
  Log::Info("{}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
  // The gift is shown before this check, so a position outside the list skips only the marking and
  // the VIP points.
  if (curreintIndexReceive < 0 || curreintIndexReceive >= static_cast<int>(videoAdsItems.size())) return;
  const Ref<VideoAdsItem> item = videoAdsItems[curreintIndexReceive];
  item->MarkDone();
  VipHelper::AddVipPoint(item->VipPoint());
  if (item->VipPoint() > 0) PopupController::Instance().ShowVipPoint(item->VipPoint());
}

void VideoAdsController::HideLockAllowAds(int status) {
  // Only Auth counts as consent. The values 0, 1 and 2 are logged as not allowed and leave the
  // screen as it is.
  const bool allowed = status == static_cast<int>(StatusAllowATT::Auth);
  VornSDKController::Instance().LogEvent("ios_att_result", {{"status", allowed ? "allow" : "not_allow"}});
  if (!allowed) return;
  currentAllowATT = true;
  transformLockAllow->SetActive(false);
  GameExtension::ToNormal(transformProcess);
}

// Goes through the router, which asks the service for new data and then fills the screen again.
void VideoAdsController::reopen() { router().ShowVideoAds(currentType); }

Action<> VideoAdsController::reopenAfter(AskWhenDue& asks, int wait) {
  // When the wait is not allowed, the countdown gets an empty action and ends without asking for
  // data.
  return asks.Allows(wait) ? Action<>(Bind(this, &VideoAdsController::reopen)) : Action<>();
}

void VideoAdsController::onClose() {
  SetActive(false);
  RemoveBasicModule();
  // Cleared before the router destroys the screen, so that a late close report does not reach it.
  OnCloseComplete.Clear();
  router().DestroyVideoAds();
}

void VideoAdsNotices::HideLockAllowAds(int status) {
  // The consent result can arrive while no such screen exists; it is then dropped without being
  // logged here.
  if (const Ref<VideoAdsController> screen = router().videoAdsController.Get()) screen->HideLockAllowAds(status);
}

}  // namespace vorn
