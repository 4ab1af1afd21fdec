// Creation, the game clock, focus and quitting, and the realtime push.

#include "app/main_game_controller.h"

#include "app/dev_modules.h"
#include "app/shop_notices.h"
#include "boot/asset_bundle_helper.h"
#include "boot/native_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/local_notification_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/text.h"
#include "engine/application.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"
#include "engine/storage/settings_store.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

// Runs the central controller's life cycle and its traffic with the realtime server. Creation
// subscribes to application, scene and push events and builds the four launchers; the first frame
// then starts the game clock and registers the notification channel that the quit handler posts
// to. Focus changes, whether from the application or the web host's page, meet in `onFocus` and
// share `timePause`. A server push goes through the same payment path that other callers can use
// directly, while outgoing announcements are packed into records and handed to the chat
// connection.
REGISTER_COMPONENT(MainGameController)

namespace {

constexpr double kLongAbsenceSeconds = 5 * 24 * 60 * 60;

// A field that is already set is left alone, so a second call neither creates a duplicate node nor
// lists the launcher twice.
template <class Launcher>
void addLauncher(Ref<Launcher>& field, const char* name, const Ref<Node>& parent,
                 std::vector<Ref<DevModuleInteface>>& launchers) {
  if (field) return;
  field = Node::Create(name, parent)->Add<Launcher>();
  launchers.push_back(field);
}

void onCompletePromote() { Log::Warning("onCompletePromote"); }

void timerGame(int) { GameStatic::AdvanceClocks(); }

}  // namespace

void MainGameController::OnCreate() {
  Application::OnLowMemory += Bind(this, &MainGameController::handleLowMemory);
  Application::OnFocus += Bind(this, &MainGameController::onFocus);
  // The bound `false` is the `clear` argument, so quitting asks for the reminder unless no delay
  // is configured.
  Application::OnQuit += Bind(this, &MainGameController::callLocalNotifyNotOpenGame, false);
  handleActionCompletePromote = onCompletePromote;
  Singleton::OnCreate();
  IS_ANDROID_DEVICE = GameUtilities::GetPlatformAssetBundle() == "Android";
  OnReceivedMessageServer += Bind(this, &MainGameController::onReceivedMessageServer);
  ObscuredStore::SetCryptoKey(AppSettings::SettingsStoreKey);
  FirstInitGame = true;
  Scenes::OnLoaded += Bind(this, &MainGameController::SceneLoadedHandle);
  // Height over width: a 1080 by 1920 screen gives about 1.78.
  GameStatic::ScaleRatio = Screen::Size().y / Screen::Size().x;
  Log::Info("GameVersion {}", GameVersion);
  initModuleManager();
}

void MainGameController::initModuleManager() {
  addLauncher(dev1Module, "Dev1Module", GetNode(), ListDevModule);
  addLauncher(dev2Module, "Dev2Module", GetNode(), ListDevModule);
  addLauncher(dev3Module, "Dev3Module", GetNode(), ListDevModule);
  addLauncher(dev4Module, "Dev4Module", GetNode(), ListDevModule);
}

void MainGameController::OnFirstFrame() {
  GameStatic::CurrentGameId = GameUtilities::GenerateGameId();
  mainTimerController = GameUtilities::CreateTimer(GetNode());
  // The largest int serves as the duration, so that the clock does not run out during a session.
  mainTimerController->InitTimer(std::numeric_limits<int>::max(), timerGame);
  GameStatic::IS_SIMULATOR = AssetBundleHelper::Instance().IsEmulator();
  VornSDKController::Instance().RegisterNotificationChannel(LocalNotificationConstant::CHANNEL_NOT_OPEN);
}

void MainGameController::handleLowMemory() {
  // Without a user id, before login for instance, nothing is logged.
  if (!UserInfo::UserId.empty()) ServiceHelper::Instance().InsertLog("LowMemory");
}

void MainGameController::onFocus(bool focus) {
  if (focus) return checkReload();
  setTimePause();
}

void MainGameController::setTimePause() { timePause = Clock::UtcNow(); }

// Despite its name this only measures the absence; nothing is reloaded on return.
void MainGameController::checkReload() {
  // Until the home scene has loaded, `timePause` may still be its initial 0, and the difference
  // would not be an absence.
  if (FirstInitGame) return;
  const double seconds = Clock::UtcNow() - timePause;
  Log::Debug("second {}", seconds);
  // With `timeReload` at 600, an absence of 700 seconds resets the mark only if the tutorial step
  // is negative. From five days on the mark stays, until the next loss of focus overwrites it.
  if (seconds < timeReload || (seconds < kLongAbsenceSeconds && TutorialState::STEP_TUTORIAL < 0)) setTimePause();
}

// The page reports being hidden, the opposite of focus, so " True " becomes `onFocus(false)`. Any
// other word is ignored.
void MainGameController::HandleActiveTab(const std::string& hidden) {
  const std::string word = Utf8::ToLower(Utf8::Trim(hidden));
  if (word == "true" || word == "false") onFocus(word == "false");
}

void MainGameController::RefreshTab() { Log::Debug("RefreshTab"); }

void MainGameController::callLocalNotifyNotOpenGame(bool clear) {
  const JsonMap gameData = GameConfig::GameData();
  // -1 stands for no delay, and also turns on the clear flag below.
  const int delay = gameData.IsNullOrEmpty() ? -1 : gameData.GetInt("long_time_no_open").Value();
  VornSDKController::Instance().FireLocalNotification(LocalNotificationConstant::CHANNEL_NOT_OPEN, delay,
                                                      clear || delay == -1);
}

void MainGameController::StopGame() { Clock::SetTimeScale(0); }

// Sets normal speed, whatever the scale was before `StopGame`.
void MainGameController::ResumeGame() { Clock::SetTimeScale(1); }

int64_t MainGameController::GetBuildVersion() {
  // -1 marks a number not read yet; the first call keeps it for later ones.
  if (buildVersion == -1) buildVersion = gameClientVersion.BuildVersion;
  return buildVersion;
}

// Each push is handled as a payment; one without "gem" still triggers the refreshes.
void MainGameController::onReceivedMessageServer(const RealtimeObject& push) {
  Log::Debug("onReceivedMessageServer {}", push.ToJson());
  TakePaymentMadeElsewhere(push.ToDictionary());
}

void MainGameController::TakePaymentMadeElsewhere(const JsonMap& payment) {
  if (payment.ContainsKey("gem")) {
    if (payment.ContainsKey("package_id"))
      NativeHelper::Instance().LogEvent("package", payment.GetString("package_id"));
    // Widened before adding, so that two large ints cannot overflow; 100 gems with a bonus of 20
    // show as 120.
    const JsonMap gift{{"gem", int64_t{payment.GetInt("gem")} + payment.GetInt("gem_bonus")}};
    if (payment.ContainsKey("gold")) gift.Set("gold", payment.GetInt("gold"));
    GiftManager::Instance().ShowGiftReceive(gift, "message_server", "", true, {});
  }
  // Runs even when no gift was shown, since offers and events may depend on the payment.
  ShopNotices::UpdateDataAfterPaymentWeb();
  passTutorial = false;
  GetInfoFirstPayment();
  GetAllEventsOngoing();
  ResetAllEventAfterPayment();
}

// The type travels as its number, so `NotInGamePlay` is sent as 2.
void MainGameController::ParamBroadCast::AddParam(TypeIgnore type, const std::string& value) {
  ListIgnore.Add(RealtimeObject{{"type", static_cast<int>(type)}, {"value", value}});
}

void MainGameController::SendBroadCast(const std::string& message, int serverId,
                                       const std::optional<ParamBroadCast>& ignore,
                                       const std::vector<std::string>& values) {
  const RealtimeObject record{{"server_id", serverId}, {"message", message}};
  // Both optional keys are left out when there is nothing to put in them, rather than sent empty.
  if (!values.empty()) record.PutStringArray("list_param_broadcast", values);
  if (ignore) record.PutArray("ignore", ignore->ListIgnore);
  SFSChat::API->SendBroadCast(message, record);
}

void MainGameController::SendNotifyEvent(int serverId, RealtimeObject param) {
  // Callers may pass an empty handle; it needs an object before the server id can be written.
  if (!param) param = RealtimeObject::New();
  param.PutInt("server_id", serverId);
  SFSChat::API->SendNotifyEvent(param);
}

// The screen belongs to `Dev2Module`, which the header only declares, so this cannot be inline
// there.
void MainGameController::DestroyLethalHeroes() { dev2Module->LethalHeroes.DestroyWithBundle("lethal_heroes"); }

void MainGameController::DestroyGuildHall() {
  if (!GuildHall) return;
  // The guild's red dot is checked while the hall still exists, and not at all if it was never
  // opened.
  CheckNotifyGuild();
  GuildHall.Destroy();
}

}  // namespace vorn
