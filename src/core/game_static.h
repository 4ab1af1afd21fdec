#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/asking.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/whole_numbers.h"
#include "engine/base/action.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"

namespace vorn {

struct AcientTreasureBossModel;
struct CampaignInfoModel;
struct CampaignModel;
struct ClubBossModel;
struct EquipModel;
struct GuardianModel;
struct ItemData;
struct LineUpModel;
struct MinerModel;
struct PetBoostModel;
struct PetModel;
struct SkillModel;

/// A server answer that stays valid for the calendar day on which it was stored.
struct CacheDataService {
  int Day = 0;
  int Month = 0;
  JsonMap CacheData;
};

/// The process-wide game state: clocks, configuration tables, environment flags and what screens leave for each other.
/// It enforces nothing and is used from the main thread only.
struct GameStatic {
  static constexpr int MAX_LEVEL = 100;
  static constexpr int MAX_TYPE = 5;
  static constexpr int MAX_COL = 7;
  static constexpr int MAX_ROW = 7;
  static constexpr int MAX_AP = 500;
  static constexpr int MAX_SLOT_SUPPORT = 5;

  // Clocks and season windows, in server seconds.
  static inline int64_t SERVER_TIME = 0;
  static inline int64_t NOW_TIME_CLUB_WAR = 0;
  static inline int64_t END_TIME_CLUB_WAR = 0;
  static inline int64_t START_TIME_CLUB_WAR = 0;
  static inline int CURRENT_SEASON_CLUB_WAR = 0;
  static inline int64_t NOW_TIME_ARENA_SKILL = 0;
  static inline int64_t END_TIME_ARENA_SKILL = 0;
  static inline int64_t START_TIME_ARENA_SKILL = 0;
  static inline int CURRENT_SEASON_ARENA_SKILL = 0;
  static inline int64_t NOW_TIME_HELL_GATE = 0;
  static inline int64_t END_TIME_HELL_GATE = 0;
  static inline int64_t START_TIME_HELL_GATE = 0;
  static inline JsonMap MODULE_TIME;
  /// One-shot actions by server second.
  static inline std::map<int64_t, std::vector<Action<>>> DicTimerAction;

  // Configuration tables.
  static inline int VERSION_CACHE_CONFIG = 0;
  static inline std::vector<Shared<CampaignInfoModel>> ConfigCampaignInfoModel;
  static inline std::vector<Shared<CampaignModel>> ConfigCampaignModel;
  static inline std::vector<Shared<SkillModel>> ConfigSkillModel;
  static inline std::vector<Shared<PetModel>> ConfigPetModel;
  static inline std::vector<Shared<EquipModel>> ConfigEquipModel;
  static inline std::vector<Shared<ClubBossModel>> ConfigClubBossModel;
  static inline std::map<std::string, std::vector<Shared<AcientTreasureBossModel>>> ConfigAcientTreasureBossModel;
  static inline std::map<std::string, Shared<LineUpModel>> ConfigLineUpModel;
  static inline std::map<int, Shared<GuardianModel>> ConfigGuardianModel;
  static inline std::map<int, Shared<PetBoostModel>> ConfigPetBoost;
  /// The experience at which each player level starts.
  static inline std::vector<int64_t> ConfigLevel;
  static inline std::vector<Shared<MinerModel>> ConfigLandWarMinerModel;
  static inline JsonList PriceUnlockMiner = JsonList::New();
  static inline JsonList LevelUnlockMiner = JsonList::New();
  static inline int MINER_TIME_MAX = 0;
  static inline std::vector<Shared<ItemData>> ConfigItemData;

  // Pictures.
  static inline std::map<std::string, Sprite> DictionaryMapBg;
  static inline std::vector<Sprite> IconRank;
  static inline std::vector<Sprite> GeneralSprite;
  static inline std::vector<Sprite> IconBranches;
  static inline std::vector<Sprite> IconSetEquip;
  static inline std::vector<Sprite> GuardianAvatar;
  static inline std::vector<int> LIST_PET_UNLOADED;

  // Region, server and login.
  static inline int QUICK_LOGIN_SERVER_GAME = 0;
  static inline int SERVER_GAME = 0;
  static inline int CURRENT_REGION = 0;
  static inline std::vector<JsonMap> ListRegionConfig;
  static inline std::map<int, JsonMap> DictionaryResultAllRegion;
  static inline JsonMap DataServer;
  static inline bool USE_URL_BK = false;
  static inline bool HaveFBLogin = false;
  static inline bool PassLoginStartGame = false;
  static inline bool NotifySyncAcc = false;
  static inline bool PASS_NEWBIE_OTHER_SERVER = false;
  static inline bool PASS_FIRST_CONNECT = false;

  // The application and the device.
  static inline Enums::GameState GameState = Enums::GameState::None;
  static inline float ScaleRatio = 100.0f;
  static inline int ScaleTile = 0;
  static inline bool FirstInit = false;
  static inline bool GAME_READY = false;
  static inline bool APP_RUNNING = false;
  static inline bool IS_SIMULATOR = false;
  static inline int COUNT_RELOAD = -1;
  /// Drawn anew on every reload; CheckGameId is its value when the last scene load started.
  static inline int64_t CurrentGameId = 0;
  static inline int64_t CheckGameId = 0;
  /// One more for each battle that has begun to load, so that what was asked for before it can tell.
  static inline int64_t BattlesLaunched = 0;
  /// While a request's answer is handled, what BattlesLaunched was when the request went out; -1 otherwise.
  static inline int64_t BattlesWhenAsked = -1;
  /// When the town's scene last loaded: a battle launched since has the window.
  static inline Asking TownLoaded;
  static inline int CountGameToReleaseRam = 0;
  static inline int DeviceMaxRam = 0;
  static inline std::string OBB_PATH;
  static inline bool USE_OBB = false;
  static inline bool USE_WPM = false;
  static inline std::string FIREBASE_TOKEN_DEV_ID;

  // From the remote configuration.
  static inline int StoreVersion = 0;
  static inline std::string VERSION_IOS_ALLOW_ATT;
  static inline std::string SITE_ID_TO_SHARE;
  static inline std::string BASE_LINK_TO_SHARE;
  static inline std::string LINK_IMAGE_TO_SHARE;
  static inline std::vector<std::string> ListKeyConversionDataAF;
  static inline bool MUTE_SOUND_IN_ADS = false;
  static inline std::vector<std::string> LIST_CHAT_EMOJI;
  static inline JsonMap DataEventConfigFirebase;
  static inline int MIN_REQUIRE_RAM = 0;
  static inline std::string EVENT_TOKEN_ADJUST_PURCHASE;
  static inline bool GET_DATA_FROM_CLIENT = false;
  static inline bool ALLOW_FACEBOOK_LOGIN = false;

  // From the start-up data and later answers.
  static inline std::string PROMOTE_IAP_ID;
  static inline std::string DataFirstAllEvent;
  static inline JsonMap DataNews;
  static inline bool PassGiftTime = false;
  static inline int BATTLE_TICKET_PRICE = 0;
  static inline int BATTLE_TICKET_MAX = 0;
  /// -1 until known.
  static inline int ARENA_PVP_COUNT_GAME = -1;
  static inline int ARENA_PVP_MAX_GAME = -1;
  static inline std::map<std::string, CacheDataService> GameCacheData;
  /// The per-user settings as last sent to the server.
  static inline std::string CacheUserSetting;

  // Handed from one screen to the next.
  /// Support slot to pet id, for the battle being launched.
  static inline std::map<int, int> DictionalSupport;
  static inline std::string CurrentMapBg;
  static inline int CurrentPowerPointTeam = 0;
  static inline int COST_CLUB_BOSS = 0;
  static inline std::string NewModuleUnlock;
  static inline int NewDiffUnlock = 0;
  static inline int NewMapUnlock = 0;
  static inline int NewNodeUnlock = 0;

  /// The opening windows of the live arena.
  static JsonList ARENA_PVP_TIME();
  /// {"start", "end"} of the running ancient-treasure season, or of the next one once it is over.
  static JsonMap ACIENT_TIME();

  /// Stores the ticket cap that the server sent; a negative one means no cap.
  static void SetBattleTicketMax(int cap);
  /// The latest moment that a clock may show, at the start of the year 3000.
  static constexpr int64_t LATEST_TIME = 32503680000;
  /// Whether a moment that an answer holds can be a time at all: one before 1970 or after LATEST_TIME is garbled, and
  /// arithmetic on it could overflow.
  static bool IsPlausibleTime(int64_t moment) { return moment >= 0 && moment <= LATEST_TIME; }
  /// Sets one of the clocks, or a season's bound, to a moment from an answer; an implausible one leaves it as it was.
  /// False then.
  static bool SetClock(int64_t& clock, int64_t moment);
  /// One tick of the game clock: advances the four clocks and runs what was scheduled for exactly the new second.
  static void AdvanceClocks();
  /// Forgets what a reload fetches again. Drawing the new CurrentGameId is left to the caller.
  static void ResetForReload();
};

/// While it lives, what runs is the answer of a request that went out when `battlesWhenAsked` battles had launched
/// (`GameStatic::BattlesWhenAsked`); it puts back what stood before however the answer ends, a throw included, so
/// that a screen opened after it is not judged by an answer that broke off.
class AnsweringAsAsked {
 public:
  explicit AnsweringAsAsked(int64_t battlesWhenAsked)
      : outer(std::exchange(GameStatic::BattlesWhenAsked, battlesWhenAsked)) {}
  /// What goes on later from an asking, such as a load begun in an answer, runs as that asking's answer.
  explicit AnsweringAsAsked(Asking asking) : AnsweringAsAsked(asking.battles) {}
  ~AnsweringAsAsked() { GameStatic::BattlesWhenAsked = outer; }
  AnsweringAsAsked(const AnsweringAsAsked&) = delete;
  AnsweringAsAsked& operator=(const AnsweringAsAsked&) = delete;

 private:
  int64_t outer;
};

/// Seconds from the server's now to that server time, which may come from outside: a time too far off for an int
/// stops at its greatest or least.
inline int SecondsUntil(int64_t serverTime) { return IntDifference(serverTime, GameStatic::SERVER_TIME); }

}  // namespace vorn
