/*
 * Gathers the data that the game needs before a login and decides when that login may begin. Start
 * asks for the cache version if copies are allowed, then fetchAll starts 19 loads that may finish
 * in any order. Finished parts go through countPart to CheckGate, which opens the gate only when
 * the required tables have content and the store's products are known. A part whose parser throws
 * is reported instead of counted, so the gate stays shut. The server's cache version is saved only
 * when the gate opens, so cached tables are trusted only after a complete load.
 */
#include "boot/start_up/config_fetch.h"

#include "app/main_game_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/cache_data_config.h"
#include "boot/iap_controller.h"
#include "boot/language_helper.h"
#include "boot/load_error.h"
#include "boot/loading_controller.h"
#include "boot/start_up/native_login.h"
#include "boot/start_up/text_files.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/config_tables.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/file_contants.h"
#include "core/constants/language_key.h"
#include "core/constants/prefs_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/vip_helper.h"
#include "core/utilities/assets.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/scene/main_thread.h"
#include "net/http/service_helper.h"

namespace vorn {

/// A start-up file that may be cached.
struct ConfigFile {
  const char* name;
  /// Begins the error line of a text that cannot be read.
  const char* errorLabel;
  /// False when the file holds the wrong kind of value.
  bool (*take)(const JsonValue& file);
  /// Whether that error line includes the text.
  bool quotesText = false;
};

/// A table of the HTTP API.
struct ConfigTable {
  // Names the table in the gate's log and in the error line, as in "initconfigvip_error_".
  const char* shortName;
  void (ServiceHelper::*request)(const ServiceHelper::Answer&);
  // Holds the raw answer; an empty string means that nothing is cached.
  const char* cacheSetting;
  const char* builtInCopy;
  /// False for a refusal that the start-up can do without. Throws when it cannot go on.
  bool (*take)(const JsonMap& answer);
};

namespace {

// The sum of 2 uncached files (server list and news), the skill details, 5 entries of kFiles and
// 11 of kTables. It has to change with them: with a part fewer the gate would never open, and with
// a part more it could open before the last one is in.
constexpr int maxConfig = 19;
// The saved version is compared with the server's for equality, so this value matches none as long
// as the server does not send -1 itself.
constexpr int kNoCacheVersion = -1;

// Adapts a loader that wants a map. The loader runs in either case; a file that holds a list, such
// as [], is told apart only by the false result.
template <auto Take>
bool takeMap(const JsonValue& file) {
  Take(file.AsMap());
  return file.IsMap();
}

bool takeBadWords(const JsonValue& file) {
  LanguageHelper::SetBadWord(file.AsList());
  return file.IsList();
}

// Stands apart from kFiles because it is loaded with LoadTranslated from a directory of its own,
// and because LoadSkillDetail can also be called by itself.
constexpr ConfigFile kSkillDetail = {FileContants::SKILL_DETAIL, "initskilldetail_error_",
                                     takeMap<LanguageHelper::TakeSkillDetailFile>};
constexpr ConfigFile kFiles[] = {
    {FileContants::UPGRADE_CONFIG, "initupgrade_error_", takeMap<ConfigTables::LoadUpgradeConfig>, true},
    {FileContants::TOOLTIP_CONFIG, "inittooltip_error_", takeMap<LanguageHelper::SetDataTooltip>},
    {FileContants::STORY_CONFIG, "initstory_error_", takeMap<LanguageHelper::SetDataStory>},
    {FileContants::HELP_CONFIG, "inithelp_error_", takeMap<LanguageHelper::SetDataHelp>},
    {FileContants::BADWORD_CONFIG, "initbadword_error_", takeBadWords, true},
};

// Adapts a loader whose result is of no interest: the table counts as accepted unless Load throws.
template <auto Load>
bool build(const JsonMap& answer) {
  Load(answer);
  return true;
}

// Makes a refusal fatal. A plain false would be counted by parseTable, and the start-up would go
// on without the pet stars.
bool takePetStars(const JsonMap& answer) {
  if (!ConfigTables::LoadPetStars(answer)) throw std::invalid_argument("the pet stars were refused");
  return true;
}

// firstMissingTable does not look at the VIP table, so missing data has to be caught here.
bool initVipConfig(const JsonMap& answer) {
  const JsonMap data = answer.GetDictionary("data");
  if (!data) throw std::invalid_argument("the VIP table has no data");
  VipHelper::VipDataConfig = data.GetList("config");
  return true;
}

// A pending request keeps a pointer to its entry, so the entries must outlive every answer, as
// this static array does.
constexpr ConfigTable kTables[] = {
    {"campaign", &ServiceHelper::GetConfigCampaign, PrefsConstant::CONFIG_CAMPAIGN, CacheDataConfig::DataConfigCampaign,
     build<ConfigTables::LoadCampaign>},
    {"equip", &ServiceHelper::GetConfigEquip, PrefsConstant::CONFIG_EQUIP, CacheDataConfig::DataConfigEquip,
     build<ConfigTables::LoadEquips>},
    {"skill", &ServiceHelper::GetConfigSkill, PrefsConstant::CONFIG_SKILL, CacheDataConfig::DataConfigSkill,
     build<ConfigTables::LoadSkills>},
    {"pet", &ServiceHelper::GetConfigPet, PrefsConstant::CONFIG_PET, CacheDataConfig::DataConfigPet,
     build<ConfigTables::LoadPets>},
    {"level", &ServiceHelper::GetConfigLevel, PrefsConstant::CONFIG_LEVEL, CacheDataConfig::DataConfigLevel,
     build<ConfigTables::LoadLevels>},
    {"lineup", &ServiceHelper::GetConfigLineUpTeam, PrefsConstant::CONFIG_LINEUP, CacheDataConfig::DataConfigLineUpTeam,
     build<ConfigTables::LoadLineUps>},
    {"guardian", &ServiceHelper::GetConfigGuardian, PrefsConstant::CONFIG_GUARDIAN, CacheDataConfig::DataConfigGuardian,
     build<ConfigTables::LoadGuardians>},
    {"petstar", &ServiceHelper::OnGetDataConfigAwaken, PrefsConstant::CONFIG_PET_STAR,
     CacheDataConfig::DataConfigPetStar, takePetStars},
    {"vip", &ServiceHelper::OnGetDataConfigVip, PrefsConstant::CONFIG_VIP, CacheDataConfig::DataConfigVip,
     initVipConfig},
    {"exchangepet", &ServiceHelper::OnGetDataConfigExchangePet, PrefsConstant::CONFIG_EXCHANGE_PET,
     CacheDataConfig::DataConfigExchangePet, ConfigTables::LoadPetExchange},
    {"branchsoul", &ServiceHelper::OnGetDataConfigBranchSoul, PrefsConstant::CONFIG_BRANCH_SOUL,
     CacheDataConfig::DataConfigBranchSoul, ConfigTables::LoadBranchSouls},
};

std::string cacheVersionSetting() {
  return std::string(PrefsConstant::VERSION_CLIENT_CACHE_CONFIG) + "_" + EnvironmentName();
}

bool copiesAreAllowed() { return AssetBundleHelper::Instance().allowGetCacheFromClient; }

/// The warning for the first table that the game cannot do without and that is empty; null when all are there.
const char* firstMissingTable() {
  // The count shows that parts have arrived, not that they hold anything, so the contents are
  // checked here. The order decides which warning is reported: with both the campaign and the news
  // empty it is "thieu campaign".
  const std::pair<bool, const char*> required[] = {
      {GameStatic::ConfigCampaignModel.empty(), "thieu campaign"},
      {GameStatic::ConfigEquipModel.empty(), "thieu equip model"},
      {DataUpgradeConfig::LevelUpConfig.IsNullOrEmpty(), "thieu level up config"},
      {DataUpgradeConfig::EvolveConfig.IsNullOrEmpty(), "thieu evolve config"},
      {DataUpgradeConfig::EnhanceConfig.IsNullOrEmpty(), "thieu enhanconfig"},
      {DataUpgradeConfig::LevelSKillPetConfig.IsNullOrEmpty(), "thieu level skill pet"},
      {DataUpgradeConfig::RuneFactor.IsNullOrEmpty(), "thieu run factor"},
      {GameConfig::ServerConfig.IsNullOrEmpty(), "thieu server config"},
      {GameStatic::DataNews.IsNullOrEmpty(), "thieu datanews"},
  };
  for (const auto& [isMissing, warning] : required) {
    if (isMissing) return warning;
  }
  return nullptr;
}

void logIncomplete(const char* warning) {
  VornLogger::LogWarning(warning);
  VornLogger::Log("chua full ");
}

}  // namespace

void ConfigFetch::Start() {
  GameUtilities::InitGeneralSprite();
  // Parts counted by an earlier start must not help to open the gate for this one.
  countConfig = 0;
  if (!copiesAreAllowed()) return fetchAll();
  ServiceHelper::Instance().GetVersionCacheConfig(Bind(this, &ConfigFetch::onCacheVersion));
}

void ConfigFetch::onCacheVersion(const std::string& answer) {
  const JsonMap envelope = GameExtension::TryToDictionary(answer);
  // No part has been requested yet, so a refusal here stops the start-up before any loading.
  if (envelope.GetInt("code") != 1) return ReportLoadError("getversioncache_error_" + answer);
  GameStatic::VERSION_CACHE_CONFIG = envelope.GetDictionary("data").GetInt("version_cache").Value();
  fetchAll();
}

void ConfigFetch::fetchAll() {
  TextFiles& files = other<TextFiles>();
  files.Fetch(IsTestBuild() ? "server_config_test" : FileContants::SERVER_CONFIG,
              Bind(this, &ConfigFetch::onServerConfig));
  files.Fetch(FileContants::NEWS_INFO, Bind(this, &ConfigFetch::onNews));
  LoadSkillDetail(nullptr, nullptr);
  for (const ConfigFile& file : kFiles) loadFile(file);
  // Settled once for all tables. If the server says 7, a saved 7 lets the cached answers be used,
  // while a saved 6, or the -1 of DistrustCache, rules them out.
  const bool cacheIsCurrent =
      GameUtilities::GetIntPref(cacheVersionSetting(), false) == GameStatic::VERSION_CACHE_CONFIG;
  for (const ConfigTable& table : kTables) loadTable(table, cacheIsCurrent);
}

void ConfigFetch::onServerConfig(const std::string& text) {
  GameConfig::ServerConfig = GameExtension::TryToDictionary(text);
  // Returns without counting, which keeps the gate shut at 18 parts or fewer.
  if (!GameConfig::ServerConfig) return ReportLoadError("initserver_error_" + text);
  countPart(FileContants::SERVER_CONFIG);
}

void ConfigFetch::onNews(const std::string& text) {
  GameStatic::DataNews = GameExtension::TryToDictionary(text);
  // Counted even if the result is empty; it is firstMissingTable that then stops the start-up with
  // "thieu datanews".
  countPart(FileContants::NEWS_INFO);
}

void ConfigFetch::LoadSkillDetail(TextAction onDownloaded, TextAction onCached) {
  other<TextFiles>().LoadTranslated(kSkillDetail.name, FileContants::DIR_SKILL_DETAIL,
                                    std::bind_front(&ConfigFetch::parseFile, this, kSkillDetail),
                                    std::move(onDownloaded), std::move(onCached));
}

void ConfigFetch::loadFile(const ConfigFile& file) {
  const TextFiles::Parser parser = std::bind_front(&ConfigFetch::parseFile, this, file);
  const TextAction onDownloaded = TextFiles::ParseAndCache(file.name, parser);
  // Where copies are not allowed the file is fetched without looking for one, but the same action
  // handles the download.
  if (!copiesAreAllowed()) return other<TextFiles>().Fetch(file.name, onDownloaded);
  other<TextFiles>().LoadVersioned(file.name, onDownloaded, TextFiles::ParseCopy(file.name, parser));
}

// A wrong kind of value is still counted and only makes the result false. An exception is reported
// and leaves the count short. Each parser is bound to its own copy of the file's record.
bool ConfigFetch::parseFile(const ConfigFile& file, const std::string& text) {
  bool usable = false;
  try {
    usable = file.take(JsonValue::Parse(text));
  } catch (const std::exception& error) {
    ReportLoadError(file.errorLabel + (file.quotesText ? text : "") + " [Exp] " + GameExtension::TraceOf(error));
    return false;
  }
  countPart(file.name);
  return usable;
}

// Chooses between three sources. A current cache is used if it has a text for this table; if that
// text is empty, the server is asked and the built-in copy is not considered. With an outdated
// cache, GET_DATA_FROM_CLIENT selects the built-in copy. In all other cases the request goes to
// the server.
void ConfigFetch::loadTable(const ConfigTable& table, bool cacheIsCurrent) {
  if (copiesAreAllowed() && cacheIsCurrent) {
    const std::string cached = GameUtilities::GetStringPref(table.cacheSetting, "", false);
    if (!cached.empty()) return parseTable(table, cached);
  } else if (copiesAreAllowed() && GameStatic::GET_DATA_FROM_CLIENT) {
    return onTable(&table, CacheDataConfig::Read(table.builtInCopy));
  }
  (ServiceHelper::Instance().*table.request)(Bind(this, &ConfigFetch::onTable, &table));
}

void ConfigFetch::onTable(const ConfigTable* table, const std::string& answer) {
  // Saved before parsing, because parseTable empties the setting again if the answer turns out to
  // be unusable. In the opposite order a bad answer would stay cached.
  GameUtilities::SaveDataPref(table->cacheSetting, answer, false);
  parseTable(*table, answer);
}

void ConfigFetch::parseTable(const ConfigTable& table, const std::string& answer) {
  const auto dropCached = [&] { GameUtilities::SaveDataPref(table.cacheSetting, "", false); };
  try {
    // A tolerated refusal loses its cached text but still counts below, so this start-up goes on
    // and the next one finds nothing cached for the table.
    if (!table.take(JsonValue::Parse(answer).AsMap())) dropCached();
  } catch (const std::exception&) {
    dropCached();
    return ReportLoadError(fmt::format("initconfig{}_error_{}", table.shortName, answer));
  }
  countPart(table.shortName);
}

void ConfigFetch::countPart(const std::string& name) {
  ++countConfig;
  CheckGate(name);
}

// Checks without counting, so it can be called again when something other than a part has changed,
// such as the store's products.
void ConfigFetch::CheckGate(const std::string& caller) {
  VornLogger::Log(fmt::format("countConfig {} from: {}", countConfig, caller));
  // The count may pass 19, since a later LoadSkillDetail counts its file again; the test therefore
  // asks for at least that many.
  if (countConfig < maxConfig) return;
  if (const char* warning = firstMissingTable()) {
    logIncomplete(warning);
    // The empty table may have come from the cache, so the same cached data must not be used at
    // the next start-up.
    DistrustCache();
    return ReportLoadError(warning);
  }
  if (VornSDKController::Instance().ListProduct.empty()) {
    constexpr const char* kNoProducts = "thieu product iap";
    logIncomplete(kNoProducts);
    // An empty product list is an error only once the store has answered. Until then the gate just
    // stays shut, and CheckGate has to be called again to open it.
    if (IAPController::Instance().HasAnswered()) ReportLoadError(kNoProducts);
    return;
  }
  openGate();
}

void ConfigFetch::DistrustCache() {
  GameUtilities::SaveDataPref(cacheVersionSetting(), kNoCacheVersion, false);
  // The version above is compared here only for the tables, so the cached upgrade file is dropped
  // by name.
  TextFiles::DropCached(FileContants::UPGRADE_CONFIG);
}

void ConfigFetch::openGate() {
  // NativeLogin::ListServers goes ahead only while this flag is set and clears it, so it has to be
  // set before the login is offered.
  MainGameController::StartLogin = true;
  LoadingController::Instance().HideLoadingWaitingSDK();
  LoadingController::Instance().ShowStatusSlash(Localised(LanguageKey::GET_DATA_ACCOUNT));
  // From here on the next start-up may use the cached tables, because all parts of this version
  // have been taken.
  GameUtilities::SaveDataPref(cacheVersionSetting(), GameStatic::VERSION_CACHE_CONFIG, false);

  const ServerGame environment = AppSettings::Environment;
  if (environment != ServerGame::DevGlobal && environment != ServerGame::ProductGlobal) {
    return other<NativeLogin>().OnGateOpen();
  }
  // Set before the check is posted, so the flag is already up when CallCheckData runs on the main
  // thread.
  VornSDKController::Instance().CompleteConfig = true;
  MainThread::Post([] { VornSDKController::Instance().CallCheckData(); });
}

}  // namespace vorn
