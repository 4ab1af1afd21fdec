// The openers of the two paid hero packages.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "rewards/offers/super_heroes_controller.h"

namespace vorn {
namespace {

/// Remembers until when the home may show the offer by itself.
void stampPopupWindow(const char* setting, const JsonMap& data) {
  // The window is counted from the server's clock, not the device's: with SERVER_TIME at 1000 and
  // a popup_time of 600, end_time is stored as 1600 and last_time as 1000.
  const JsonMap window{{"end_time", GameStatic::SERVER_TIME + data.GetInt("popup_time")},
                       {"last_time", GameStatic::SERVER_TIME}};
  // Both times go into one JSON string, which checkPopupSuperHeroes parses back for its own
  // setting, so the key "end_time" must stay the same in both places.
  GameUtilities::SaveDataPref(setting, window.ToJson(), true);
}

/// Loads the package's picture into the cache before the screen asks for it, with the answer's wait held on through the
/// download; the screen opens whether or not it came.
void afterPicture(const JsonMap& answer, Action<> open) {
  const std::string picture = answer.GetDictionary("data").GetString("name_texture");
  // The callback owns the hold, so the wait lasts as long as the callback does. The sprite is
  // ignored because the download serves only to warm the cache.
  MainGameController::Instance().StartRoutine(
      AssetURLHelper::LoadTextureEventPNG(picture, [open, hold = WaitHold::Join()](const Sprite&) { open(); }));
}

}  // namespace

// Works from the inside out: the answer arrives, its picture is fetched, then the handlers are
// added, the screen is opened and the popup window is stamped. Nothing is registered or stamped
// before the innermost step runs.
void Dev2Module::ShowLethalHeroes(bool isShow) {
  ServiceHelper::Instance().Waited().OnGetDataLethalHeroes(WhenAccepted([isShow](const JsonMap& answer) {
    afterPicture(answer, [answer, isShow] {
      MainGameController& router = MainGameController::Instance();
      const Ref<Dev2Module> launcher = router.dev2Module;
      // These actions are static, so they can be filled before a screen exists. They have to be in
      // place before OpenScreen, or the run of OnComplete at opening could miss them.
      LethalHeroesController::OnClose += Bind(&router, &MainGameController::ShowHome);
      LethalHeroesController::OnClose += Bind(&router, &MainGameController::ShowInfoUserInHome);
      LethalHeroesController::OnComplete += Bind(&router, &MainGameController::HideHome);
      LethalHeroesController::OnComplete += Bind(&router, &MainGameController::HideHandFocusHome);
      OpenScreen(launcher->LethalHeroes,
                 {{"lethal_heroes"}, "LethalHeroesLayout", Enums::TypeLoading::Waiting, launcher->GetNode()},
                 [answer, isShow](LethalHeroesController& offer, bool) { offer.Init(answer, isShow); });
      stampPopupWindow("lethal_heroes", answer.GetDictionary("data"));
    });
  }));
}

// Waits on the static flag rather than on the screen, then tests the reference, since the screen
// may be gone by the time the wait ends.
Routine Dev2Module::corotineLethalHeroes() {
  co_await Until([] { return LethalHeroesController::IsLoadComplete; });
  if (LethalHeroes) LethalHeroes->OnShow();
}

// Fetches without Waited() and hands over the raw text; checking its code is left to the callback.
void Dev2Module::GetInfoEventLethalHeroes(Action<const std::string&> callback) {
  ServiceHelper::Instance().OnGetDataLethalHeroes(callback);
}

// Takes the same path as ShowLethalHeroes, but the screen hangs under the router's own node and
// Init has no isShow to receive.
void MainGameController::ShowSuperHeroes() {
  ServiceHelper::Instance().Waited().OnGetDataSuperHeroes(WhenAccepted([](const JsonMap& answer) {
    afterPicture(answer, [answer] {
      MainGameController& router = MainGameController::Instance();
      SuperHeroesController::OnClose += Bind(&router, &MainGameController::ShowHome);
      SuperHeroesController::OnClose += Bind(&router, &MainGameController::ShowInfoUserInHome);
      SuperHeroesController::OnComplete += Bind(&router, &MainGameController::HideHome);
      SuperHeroesController::OnComplete += Bind(&router, &MainGameController::HideHandFocusHome);
      OpenScreen(router.SuperHeroes,
                 {{"super_heroes"}, "SuperHeroesLayout", Enums::TypeLoading::Waiting, router.GetNode()},
                 [answer](SuperHeroesController& offer, bool) { offer.Init(answer); });
      stampPopupWindow("super_heroes", answer.GetDictionary("data"));
    });
  }));
}

void MainGameController::GetInfoEventSuperHeroes(Action<const std::string&> callback) {
  ServiceHelper::Instance().OnGetDataSuperHeroes(callback);
}

// True when nothing is stored or no end is recorded. Otherwise the end itself still counts as
// inside: an end_time of 1600 gives true at 1600 and false at 1601.
bool MainGameController::checkPopupSuperHeroes() {
  const std::string stored = GameUtilities::GetStringPref("super_heroes", "", true);
  if (stored.empty()) return true;
  const JsonMap window = GameUtilities::ParseStringToDictionary(stored);
  return !window.ContainsKey("end_time") || window.GetLong("end_time") >= GameStatic::SERVER_TIME;
}

// Both routes go through the openers above, so a screen reached this way also asks the server
// afresh and stamps its window. The lethal one passes isShow as true.
SCREEN_ROUTE(SuperHeroes, SuperHeroesController, [] { MainGameController::Instance().ShowSuperHeroes(); })
SCREEN_ROUTE(LethalHeroes, LethalHeroesController,
             [] { MainGameController::Instance().dev2Module->ShowLethalHeroes(true); })

}  // namespace vorn
