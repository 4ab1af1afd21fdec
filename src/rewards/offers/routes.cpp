// The router's operations for the rewarded-video gifts.

#include <memory>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "rewards/offers/video_ads_controller.h"

namespace vorn {

void MainGameController::ShowVideoAds(const std::string& type) {
  VideoAdsController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  // The answer and the screen come in either order; the screen is filled when both are there.
  struct Opening {
    JsonMap data;
    bool screenReady = false;
    /// Up until the screen is filled, or the answer refused.
    WaitHold overlay = WaitHold::Show();
  };
  const auto opening = std::make_shared<Opening>();
  const auto fillWhenBoth = [opening, type] {
    MainGameController& router = Instance();
    if (!opening->data || !opening->screenReady || !router.videoAdsController) return;
    router.videoAdsController->SetActive(true);
    router.videoAdsController->InitData(opening->data, type);
    opening->overlay.Release();
  };
  ServiceHelper::Instance().Waited().GetInfoVideoAds([opening, fillWhenBoth](const std::string& result) {
    Log::Debug("onGetDataVideoAdsComplete {}", result);
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    opening->data = answer.GetDictionary("data");
    // Without its data the screen is not filled, and the wait ends here.
    if (answer.GetInt("code") != 1 || !opening->data) return opening->overlay.Release();
    Instance().updateGUINotifyVideoAds(opening->data.GetDictionary("home"));
    fillWhenBoth();
  });
  OpenScreen(videoAdsController, {{"video_ads"}, "VideoAdsController", Enums::TypeLoading::None},
             [opening, fillWhenBoth](VideoAdsController& screen, bool created) {
               if (created) screen.SetActive(false);
               opening->screenReady = true;
               fillWhenBoth();
             });
}

SCREEN_ROUTE(VideoAds, VideoAdsController, [] { MainGameController::Instance().ShowVideoAds("home"); })

}  // namespace vorn
