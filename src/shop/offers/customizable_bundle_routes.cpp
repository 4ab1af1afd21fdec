// The router's and the launcher's operations for the customizable bundle.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_bundle_helper.h"
#include "core/utilities/parsing.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "home/banner/event_banner_manager.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "shop/customizable_bundle_controller.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kBundle = "customizable_bundle";
constexpr int kOrder = 1100;

// Both the launcher's fetch and the opened screen come here, after they have checked that the code
// is 1. With no home controller there is nothing to count down, and popup_time is not read.
void startHomeCountdown(const JsonMap& answer) {
  MainGameController& router = MainGameController::Instance();
  if (router.homeController) {
    router.homeController->InitTimeCustomizableBundle(answer.GetDictionary("data").GetInt("popup_time").Value());
  }
}

/// Waits for the answer and the bundle that the launcher fetches ahead.
Routine openWhenLoaded() {
  co_await Until([] {
    // The launcher is looked up again at each check, so a launcher that has gone ends the wait
    // instead of holding the routine forever. The data is tested beside the flag because the two
    // are reset together before a new fetch.
    const Ref<Dev2Module>& launcher = MainGameController::Instance().dev2Module;
    return !launcher || (launcher->LoadCustomizableBundleComplete && !launcher->dataCustomizableBundle.empty());
  });
  // This is empty if the launcher went away during the wait, and then nothing opens.
  const Ref<Dev2Module>& launcher = MainGameController::Instance().dev2Module;
  if (launcher) MainGameController::Instance().OpenCustomizableBundle(launcher->dataCustomizableBundle);
}

}  // namespace

void MainGameController::ShowCustomizableBundle() {
  Log::Debug("ShowCustomizableBundle ");
  ServiceHelper::Instance().Waited().OnGetDataCustomizableBundle(
      Bind(this, &MainGameController::OpenCustomizableBundle));
}

void MainGameController::OpenCustomizableBundle(const std::string& result) {
  Log::Debug("CustomizableBundle  result  {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refused answer stops here, before the home countdown or the screen is touched. This also
  // covers the launcher's stored text, which may itself be a refusal.
  if (answer.GetInt("code") != 1) return;
  startHomeCountdown(answer);
  // The answer is captured by value, so it is still there if the screen becomes ready after this
  // function has returned.
  OpenScreen(CustomizableBundle,
             {{kBundle},
              "CustomizableBundleLayout",
              Enums::TypeLoading::Waiting,
              PopupController::Instance().canvas->GetNode()},
             [answer](CustomizableBundleController& popup, bool) { popup.Init(answer, kOrder); });
}

void Dev2Module::LoadAssetDataCustomizableBundle() {
  // Both are reset before the request, so a routine started meanwhile waits for the new answer and
  // does not open the previous one.
  LoadCustomizableBundleComplete = false;
  dataCustomizableBundle.clear();
  ServiceHelper::Instance().OnGetDataCustomizableBundle(Bind(this, [this](const std::string& result) {
    // The text is kept before its code is checked.
    dataCustomizableBundle = result;
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) {
      // A refusal needs no bundle, so the wait ends at once.
      LoadCustomizableBundleComplete = true;
      return;
    }
    startHomeCountdown(answer);
    // The flag goes up in the load's callback, so the stored data alone does not let the screen
    // open.
    AssetBundleHelper::Instance().LoadAssetBundle({kBundle}, Enums::TypeLoading::None, false,
                                                  Bind(this, [this] { LoadCustomizableBundleComplete = true; }));
    const Ref<Dev3Module>& banners = MainGameController::Instance().dev3Module;
    if (banners && banners->eventBannerManager) banners->eventBannerManager->callGetInfoEventBanner();
  }));
}

void Dev2Module::OpenCustomizableBundle() { StartRoutine(openWhenLoaded()); }

SCREEN_ROUTE(CustomizableBundle, CustomizableBundleController,
             [] { MainGameController::Instance().ShowCustomizableBundle(); })

}  // namespace vorn
