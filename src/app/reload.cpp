// Starting over without restarting the process: reload, logout and the account SDK's messages.

#include "app/reload.h"

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/scene/main_thread.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// A static inside the function is built at the first call, so ON_RELOAD can add to it during
// static initialisation, whichever source file is initialised first.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> functions;
  return functions;
}

void showFetchingAccount() {
  LoadingController::Instance().HideLoadingWaitingSDK();
  LoadingController::Instance().ShowStatusSlash(Localised("get_data_account"));
}

void restartFromSplash() {
  // Another account may be the next to play here.
  PopupController::Instance().HideSessionPopups();
  LoadingController::Instance().StartOver();
  // DeepRestartGame clears this flag before it fetches, so its restart goes on to CheckRegion
  // unless the flag is set again meanwhile.
  if (LoadingController::HAVE_TO_CLICK_CONTINUE) return AssetBundleHelper::Instance().GetStartUpConfig();
  AssetBundleHelper::Instance().CheckRegion();
}

}  // namespace

bool ReloadList::Add(void (*reset)()) {
  // Duplicates are kept, so a function added twice runs twice. The result is there only for
  // ON_RELOAD, which needs a value to initialise its static with.
  resets().push_back(reset);
  return true;
}

void ReloadList::RunAll() {
  // The order is that of registration, which the language leaves open between source files, so no
  // reset may count on another having run first.
  for (const auto reset : resets()) Guarded("reload", reset);
}

void MainGameController::ReloadGame() { reloadGame(); }

void MainGameController::reloadGame() {
  // CreateScreen remembers the id it was called under and makes nothing once the id has changed,
  // so a screen still loading for the last game does not open in the next.
  GameStatic::CurrentGameId = GameUtilities::GenerateGameId();
  VornSDKController::Instance().LogEvent("reload_game");
  resetOtherData();
  ServiceHelper::Instance().ResetAPI();
  AssetBundleHelper::Instance().ResetCheck();
  SoundController::Instance().ForceStopSound();
  ResumeGame();
  Log::Debug("reloadGame ");

  // With the hooks emptied here, the closing of the screens below cannot call what the last game
  // had attached to them.
  ReloadList::RunAll();
  // A screen that fails to close must not keep the player from getting back into the game.
  closeEveryScreen();
  listActionPopup.clear();
  // What waited for the last game's town, such as a battle's way back to its lobby, is not for the next one.
  handleActionLoadScene.Clear();
  earlyEventShowed = false;
  isMissionNewbieLoadComplete = false;
  corotineMissionNewbie.Stop();
  for (const Ref<DevModuleInteface>& launcher : ListDevModule) launcher->ResetModule();
  // Comes last because it starts the next loading, which must find the state above already
  // cleared.
  restartFromSplash();
}

void MainGameController::resetOtherData() {
  GameStatic::ResetForReload();
  UserInfo::CachePointHome.clear();
  QueueModule.clear();
  AssetBundleHelper::Instance().ResetCheckDownload();
  VornSDKController::Instance().ResetVariables();
}

void MainGameController::closeEveryScreen() { ScreenRegistry::CloseAll(); }

void MainGameController::LogOutGame() {
  LogoutNotReload();
  reloadGame();
}

// Ends the session but keeps the cached data, which reloadGame clears; DeepRestartGame fetches
// between the two.
void MainGameController::LogoutNotReload() {
  SceneController::Instance().LoadScene(GameConstants::EMPTY_SCENE, {}, Enums::TypeLoading::Slash);
  // BrevLogoutComplete and BrevLogoutIOSComplete test this, so a logout message that arrives after
  // this point does not log out again.
  LoginComplete = false;
  // Makes the next onHomeLoaded count as a first load, which sets GAME_READY again.
  FirstInitGame = true;
  StartLogin = true;
  SFSChat::API->Disconnect();
}

void MainGameController::DeepRestartGame() {
  LoadingController::HAVE_TO_CLICK_CONTINUE = false;
  LogoutNotReload();
  // The reload waits for the fetch to call back, and is posted so that it touches scenes and
  // screens on the main thread.
  VornSDKController::Instance().FetchDataRemoteAsync([] { MainThread::Post([] { Instance().reloadGame(); }); });
}

void MainGameController::AutoLoginSDKAfterDisconnect() {
  PopupController::Instance().HideLogin();
  showFetchingAccount();
  AssetBundleHelper::Instance().AutoLoginSDKAfterDisconnect();
}

void MainGameController::BrevLoginComplete(const std::string& result) {
  showFetchingAccount();
  const JsonMap login = GameUtilities::ParseStringToDictionary(result);
  // Only an "e" of 0 leads to a login, and what is passed on is the content of "r", turned back
  // into JSON text.
  if (login.GetInt("e") == 0) AssetBundleHelper::Instance().LoginWithAccessToken(login.GetDictionary("r").ToJson());
}

void MainGameController::BrevLoginIOSComplete(const std::string& token) {
  showFetchingAccount();
  // The token comes bare here, so it is wrapped: abc becomes {"AccessToken":"abc"}.
  AssetBundleHelper::Instance().LoginWithAccessToken(JsonMap{{"AccessToken", token}}.ToJson());
}

void MainGameController::BrevLogoutComplete(const std::string& /*result*/) {
  Log::Debug("LoginComplete {}", LoginComplete);
  if (LoginComplete) LogOutGame();
}

void MainGameController::BrevLogoutIOSComplete(const std::string& result) {
  // Runs whatever the result says, and before the logout, whose reload clears the game's state.
  OnLogOutSDK.Take()();
  if (GameUtilities::ParseStringToBool(result) && LoginComplete) LogOutGame();
}

}  // namespace vorn
