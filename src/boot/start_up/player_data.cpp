/*
 * Requests the player's record after the login and turns it into the state that the game reads.
 * The code of the answer leads to a blocking alert, to onSuccess or to a load error. onSuccess has
 * parseInitData fill UserInfo, GameStatic and the other shared state first; only then does it ask
 * for the quests and start ResourceSync, the next step. An exception on the way is caught in
 * getInitComplete and ends in the same load error as an unknown code.
 */
#include "boot/start_up/player_data.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/load_error.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/native_helper.h"
#include "boot/start_up/config_fetch.h"
#include "boot/start_up/resource_sync.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/config_tables.h"
#include "core/config/pet_model.h"
#include "core/constants/language_key.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/vip_helper.h"
#include "core/utilities/formatting.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int kCodeMaintenance = -2;
constexpr int kCodeBanned = -3;
constexpr int kNeverStarted = -1;
constexpr const char* kLastLoginTime = "last_login_time";
constexpr const char* kCountDayPlaying = "count_day_playing";

void logOut() {
  PopupController::Instance().ForceHidePopupAlert();
  MainGameController::Instance().LogOutGame();
}

void logOutAndInAgain() {
  logOut();
  MainGameController::Instance().AutoLoginSDKAfterDisconnect();
}

void showBan(const JsonMap& ban) {
  // The reason arrives as a text key and is translated before it goes into the ban message.
  const std::string reason = Localised(ban.GetString("reason"));
  ShowBlockingAlert(Localised(LanguageKey::USER_BANNED, ban.GetString("freedom_day"), reason), &logOut);
}

/// Runs before the player's record is applied, so its settings are those of the previous login.
void countDaysPlayed(const JsonMap& info) {
  const int lastStart = GameUtilities::GetIntPref(kLastLoginTime, kNeverStarted, true);
  int days = GameUtilities::GetIntPref(kCountDayPlaying, true);
  // Counts a day at the first start ever or when the last counted start fell on another date. From
  // a count of 4, the first start of a new day gives 5, and a second start on that day leaves it
  // at 5.
  if (lastStart == kNeverStarted ||
      !GameUtilities::Compare2Date(GameUtilities::UnixTimeStampToDateTime(lastStart), DateTime::Now())) {
    GameUtilities::SaveDataPref(kLastLoginTime, static_cast<int>(GameUtilities::UnixTimeNow()), true);
    ++days;
  }
  // The server's number takes precedence and is also saved below. If the device has counted 5 and
  // the server says 12, the next new day without a server number gives 13.
  UserInfo::DAY_PLAYING = info.ContainsKey("day_playing") ? info.GetInt("day_playing").Value() : days;
  GameUtilities::SaveDataPref(kCountDayPlaying, UserInfo::DAY_PLAYING, true);
}

void parseCampaignPosition(const JsonMap& node) {
  UserInfo::CurrentNode = node.GetInt("node").Value();
  UserInfo::CurrentMapId = node.GetInt("map_id").Value();
  UserInfo::CurrentMapDiff = node.GetInt("map_diff").Value();
  UserInfo::PassLastNode = node.GetBool("is_last");
  GameStatic::NewMapUnlock = 0;
}

void parsePets(const JsonMap& data) {
  // Read before the loop, where each pet looks up the level of its own branch in it.
  UserInfo::LevelBranchSoul = data.GetDictionary("level_branch_soul");
  // The initial data can be loaded more than once in a run, and the pets would otherwise pile up.
  UserInfo::UserPets.clear();
  for (const JsonMap& record : data.GetList("pets").Maps()) {
    const Shared<UserPet> pet = MakeShared<UserPet>(record);
    pet->LevelBranchSoul = UserInfo::LevelBranchSoul.GetInt(pet->PetMod->Branch).Value();
    UserInfo::UserPets.push_back(pet);
  }
}

void parseInitData(const JsonMap& data) {
  const JsonMap info = data.GetDictionary("info");
  // Thrown before anything is changed; getInitComplete turns it into a load error.
  if (!info) throw std::invalid_argument("the initial data name no player");
  NativeHelper::Instance().LogEvent("initGameComplete", "");
  countDaysPlayed(info);
  parseCampaignPosition(data.GetDictionary("campaign_node"));
  UserInfo::Setting = data.GetDictionary("setting");
  // The cap comes first because the player's tickets are clamped to it.
  GameStatic::SetBattleTicketMax(data.GetInt("battle_ticket_max").Value());
  GameStatic::BATTLE_TICKET_PRICE = data.GetInt("battle_ticket_price").Value();
  UserInfo::ParseInfo(data);
  GameStatic::PASS_NEWBIE_OTHER_SERVER = info.GetBool("pass_newbie_another_sv");
  VipHelper::InitData(info.GetDictionary("vip_data"));
  parsePets(data);

  GameStatic::MODULE_TIME = data.GetDictionary("time");
  GameStatic::SetClock(GameStatic::SERVER_TIME, GameStatic::MODULE_TIME.GetLong("server").Value());
  TutorialState::STEP_TUTORIAL = data.GetInt("step_newbie").Value();
  SoundController::Instance().UpdateStatusSound();
  GameStatic::ARENA_PVP_COUNT_GAME = -1;
  ConfigTables::LoadPetBoosts(data.GetList("list_pet_boost"));
  // Reads the id and level from UserInfo, so it has to follow ParseInfo.
  VornSDKController::Instance().SetUserProperties(UserInfo::UserId, std::to_string(UserInfo::Level));
  GameUtilities::SaveDataPref(PrefsConstant::DATA_GIFT_TIME, "", true);
}

}  // namespace

void PlayerData::Request() { ServiceHelper::Instance().GetInitData(Bind(this, &PlayerData::getInitComplete)); }

void PlayerData::getInitComplete(const std::string& answer) {
  try {
    // The whole success path runs inside this try block, so a failure while applying the data is
    // handled like an unreadable answer.
    const JsonMap envelope = JsonValue::Parse(answer).AsMap();
    switch (envelope.GetInt("code").Value()) {
      // A ban ends in a plain logout, whereas the maintenance alert below also starts the
      // automatic login again.
      case kCodeBanned:
        return showBan(envelope.GetDictionary("data"));
      case kCodeMaintenance:
        return ShowBlockingAlert(Localised(LanguageKey::MAINTENANCE), &logOutAndInAgain);
      case 1:
        return onSuccess(envelope.GetDictionary("data"));
    }
  } catch (const std::exception& error) {
    VornLogger::LogError(GameExtension::TraceOf(error));
    VornSDKController::Instance().LogEvent("log_error_init", {{"data", LogExtension::MaskSecrets(answer)}});
    // The record is read against the config tables, so a fault in cached tables could cause the
    // failure too; the next start-up fetches them anew.
    ConfigFetch::DistrustCache();
  }
  // Reached by any code other than the three above and after an exception. The handled codes have
  // returned by now.
  ReportLoadError("init_error_" + answer);
}

void PlayerData::onSuccess(const JsonMap& data) {
  AssetBundleHelper::Instance().dicCheckTime.clear();
  LoadingController::Instance().HideLoadingWaitingSDK();
  parseInitData(data);
  GameUtilities::SaveDataPref("time_to_fetch_new_data", "", true);
  // Needs the parsed player, since the name comes from UserInfo.
  NativeHelper::Instance().SetUserIdForCrashlytic(UserInfo::SmartFoxName());
  ++GameStatic::COUNT_RELOAD;

  MainGameController& main = MainGameController::Instance();
  // A negative step skips the tutorial quests; step 0 still asks for them.
  if (TutorialState::STEP_TUTORIAL >= 0) main.GetDataQuestDailyTutorial(nullptr, false);
  main.GetDataQuestDaily(&HomeNotices::CheckQuestNotify);
  other<ResourceSync>().Start();
}

}  // namespace vorn
