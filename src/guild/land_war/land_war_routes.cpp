// The router's operations for the land war, its cached configuration, and the home screen's land-war red dot.

#include <optional>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/localised.h"
#include "core/app_settings.h"
#include "core/config/config_tables.h"
#include "core/config/miner_model.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/prefs_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "guild/land_war/land_war_controller.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// The key under which the table of required levels holds the player level for this feature.
constexpr const char* kModule = "land_war";

MainGameController& game() { return MainGameController::Instance(); }

// The setting's name ends in the environment, so each environment keeps a version number of its
// own. The versions have to be equal: a stored number that is higher counts as outdated just like
// a lower one.
bool cachedConfigIsCurrent() {
  const std::string versionSetting = std::string(PrefsConstant::VERSION_CLIENT_CACHE_CONFIG) + "_" +
                                     AppSettings::EnvironmentName(AppSettings::Environment);
  return GameUtilities::GetIntPref(versionSetting, false) == GameStatic::VERSION_CACHE_CONFIG;
}

// Waiting on either outcome lets the routines below end on a failure too; with the success flag
// alone they would wait on after one.
bool configIsSettled() {
  const Ref<Dev3Module> launcher = game().dev3Module;
  return launcher->IsGetConfigLandWarComplete || launcher->IsGetConfigLandWarFailed;
}

/// The gold that a land-war summary's miner holds: a number, or the gold of a capacity record.
ClampedInt heldGold(const JsonMap& miner) {
  const JsonValue& capacity = miner.Get("capacity");
  return capacity.IsMap() ? capacity.AsMap().GetInt("gold") : capacity.ToInt();
}

}  // namespace

// The configuration.

void Dev3Module::GetConfigLand() {
  // Lowered for the new attempt, or a waiter would take the previous failure for this one's
  // result. The success flag is left as it is, so once a configuration has been read, waiters go
  // on at once.
  IsGetConfigLandWarFailed = false;
  const std::string stored = GameUtilities::GetStringPref(PrefsConstant::CONFIG_LANDWAR, "", false);
  // Both tests are needed, because a configuration that could not be read is stored as an empty
  // text while the version still matches. A usable copy is parsed right here, so the flags are set
  // before this method returns.
  if (cachedConfigIsCurrent() && !stored.empty()) return parseDataLandWar(stored);
  ServiceHelper::Instance().GetConfigLandWar(Bind(this, &Dev3Module::getConfigLandWarComplete));
}

void Dev3Module::getConfigLandWarComplete(const std::string& answer) {
  // Stored before it is parsed; parseDataLandWar empties the entry again if the answer turns out
  // unreadable.
  GameUtilities::SaveDataPref(PrefsConstant::CONFIG_LANDWAR, answer, false);
  parseDataLandWar(answer);
}

/// What cannot be read is forgotten, so that the next opening asks the server again.
void Dev3Module::parseDataLandWar(const std::string& text) {
  const JsonMap data = GameExtension::TryToDictionary(text).GetDictionary("data");
  if (!data || !data.Get("miners").IsList()) {
    VornLogger::LogError("parseDataLandWar cannot read " + text);
    GameUtilities::SaveDataPref(PrefsConstant::CONFIG_LANDWAR, "", false);
    IsGetConfigLandWarFailed = true;
    return;
  }
  ConfigTables::LoadLandWarMiners(data);
  IsGetConfigLandWarComplete = true;
}

// Opening and closing.

/// The configuration and then the lands come in turn, and the player waits for the screen behind the waiting overlay,
/// held until the lands' command takes it on.
void Dev3Module::ShowLandWar() {
  // This has to come before the routine starts, since it clears an old failure that the routine
  // would otherwise see as settled.
  GetConfigLand();
  StartRoutine(waitConfigThenGetInfo(WaitHold::Show()));
}

// The hold is taken by value, so it lives in the routine's own frame and lasts through the wait
// below.
Routine Dev3Module::waitConfigThenGetInfo(WaitHold wait) {
  co_await Until(configIsSettled);
  if (!IsGetConfigLandWarComplete) {
    PopupController::Instance().ShowAlertBubble(Localised("connection_error"));
    co_return;
  }
  ServiceHelper::Instance().Waited().GetInfoLandWar(Bind(this, &Dev3Module::onGetInfoLandWarComplete));
}

void Dev3Module::onGetInfoLandWarComplete(const std::string& answer) {
  VornLogger::Log("onGetInfoLandWarComplete " + answer);
  const JsonMap parsed = GameExtension::TryToDictionary(answer);
  LandWarController::OnClose += Bind(&game(), &MainGameController::ShowHome);
  if (!parsed || parsed.GetInt("code") != 1) return;
  const JsonMap data = parsed.GetDictionary("data");
  ScreenRegistry::Register(LandWar, {.counted = false});
  // The lands are captured by value, because the screen may be ready only after this handler has
  // returned. Home is hidden inside the callback, so it stays in view until there is a screen to
  // replace it.
  OpenScreen(
      LandWar,
      {{NameAssetBundle::LAND_WAR}, NamePrefabConstant::LandWarController, Enums::TypeLoading::Waiting, GetNode()},
      [data](LandWarController& screen, bool) {
        screen.SetActive(true);
        screen.InitData(data, false);
        game().HideHome();
      });
}

// With all set, the screen is hidden from outside and its shared events are disposed of. Otherwise
// an existing screen is asked to close itself, and without one nothing happens.
void Dev3Module::HideLandWar(bool all) {
  if (all) {
    LandWar.Hide();
    LandWarController::DisposeEvent();
  } else if (LandWar) {
    LandWar->HideLandWar();
  }
}

/// The screen is kept, but closed: its connection belongs to the session that the reload ends.
void Dev3Module::ResetModule() {
  // Without a screen there is no data or connection to end.
  if (!LandWar) return;
  LandWar->HideLandWar();
  LandWar->ResetData();
  LandWar->DisConnectSmartfox();
  LandWar.Hide();
}

// The home screen's red dot: lit once the first land holds an hour's gold in a miner.

void Dev2Module::CheckNotifyLandWar() {
  // Below the required level the dot is put out explicitly, and the server is not asked for
  // anything.
  if (UserInfo::Level < GameConfig::RequireLevel().Get(kModule).ToInt()) {
    return HomeNotices::DispatchNotify(Enums::RedDotNotify::LandWar, false, true);
  }
  game().dev3Module->GetConfigLand();
  StartRoutine(waitToGetConfigComplete());
}

Routine Dev2Module::waitToGetConfigComplete() {
  co_await Until(configIsSettled);
  // A failed configuration leaves the dot as it was and raises no alert, unlike opening the
  // screen, as the player did not ask for this check.
  if (game().dev3Module->IsGetConfigLandWarComplete) getInfoAndCheckNotifyLandWar();
}

void Dev2Module::getInfoAndCheckNotifyLandWar() {
  ServiceHelper::Instance().GetInfoLandWar(Bind(this, [this](const std::string& answer) {
    const JsonMap parsed = GameExtension::TryToDictionary(answer);
    // Any other code leaves both the dot and a running timer untouched.
    if (parsed.GetInt("code") != 1) return;
    const JsonList lands = parsed.GetDictionary("data").GetList("land");
    const JsonList miners = lands.Count() > 0 ? lands[0].AsMap().GetList("miner") : JsonList{};
    const int hoursHeld = GameStatic::MINER_TIME_MAX / 3600;
    bool isShow = false;
    std::optional<ClampedInt> wait;
    for (const JsonMap& miner : miners ? miners.Maps() : std::vector<JsonMap>{}) {
      const ClampedInt level = miner.GetInt("level");
      // Levels below 1 are not looked up in the table, and an entry without a record is passed
      // over.
      const Shared<MinerModel> record = level < 1 ? nullptr : GameUtilities::GetMinerModel(level.Value());
      if (!record) continue;
      const ClampedInt held = heldGold(miner);
      const ClampedInt gold(record->Gold);
      // The zero test comes first because the division needs it. The division drops fractions: 99
      // held at 100 an hour gives 0, while 100 gives 1 and ends the search.
      if (gold != 0 && held / gold >= 1) {
        isShow = true;
        break;
      }
      // With 100 an hour, room for 8 hours and 20 held, (800 - 20) * 3600 / 100 gives 28080
      // seconds, the time until this miner is full.
      const ClampedInt seconds = gold == 0 ? ClampedInt{} : (gold * hoursHeld - held) * 3600 / gold;
      // The shortest wait among the miners wins; one with no time left to wait does not count.
      if (seconds >= 1 && (!wait || *wait > seconds)) wait = seconds;
    }
    HomeNotices::DispatchNotify(Enums::RedDotNotify::LandWar, isShow, true);
    if (isShow) return;
    // The extra second makes up for the fraction dropped by the division, so the next check does
    // not come early.
    if (wait) return InitTimeLandWar((*wait + 1).Value());
    // With no miner to wait for, a timer from an earlier check has nothing left to announce.
    if (timerControllerLandWar) std::exchange(timerControllerLandWar, nullptr)->DestroyTimer();
  }));
}

void Dev2Module::InitTimeLandWar(int seconds) {
  // The old timer goes before the home screen is looked for, so it is gone even when there is no
  // home to carry a new one.
  if (timerControllerLandWar) std::exchange(timerControllerLandWar, nullptr)->DestroyTimer();
  const Ref<HomeController> home = game().homeController.Get();
  if (!home) return;
  // The timer is created on a node of the home screen, next to the feature whose dot it serves.
  timerControllerLandWar = GameUtilities::CreateTimer(home->TransformLandWar());
  timerControllerLandWar->InitTimer(seconds, {},
                                    Bind(this,
                                         [this] {
                                           // Let go of before the check below, which may set a new
                                           // timer in the same field. Check and timer thus
                                           // alternate until the dot is lit or no wait is left.
                                           if (timerControllerLandWar)
                                             std::exchange(timerControllerLandWar, nullptr)->DestroyTimer();
                                           CheckNotifyLandWar();
                                         }),
                                    home->IsShowHome());
}

// The route opens the screen through ShowLandWar, so it passes the same configuration wait as any
// other opening by that method.
SCREEN_ROUTE(LandWar, LandWarController, [] { MainGameController::Instance().dev3Module->ShowLandWar(); })
SCREEN_LOBBY(LandWar, GameMainLandWar,
             {"LandWarController/Controller/Search/btnFind", "LandWarController/Controller/Search/btnAttack",
              "PopupLineUp/Window/Panel/Body/Actions/btnOkay"})

}  // namespace vorn
