/*
 * Fills the shared configuration tables from parsed JSON. Most loaders pass a record list through
 * BuildList or BuildMap, which validate it into a local container, and only then assign the result
 * to the static table. Some loaders build while their table is empty, others replace it on every
 * call, and one appends. The upgrade tables are mostly stored as raw JSON for DataUpgradeConfig to
 * search later.
 */
#include "core/config/config_tables.h"

#include <stdexcept>

#include "core/config/boss_models.h"
#include "core/config/campaign_model.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/equip_model.h"
#include "core/config/guardian_model.h"
#include "core/config/line_up_model.h"
#include "core/config/miner_model.h"
#include "core/config/pet_boost_model.h"
#include "core/config/pet_model.h"
#include "core/config/skill_model.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"

namespace vorn {
namespace {

// Turns an absent list into an exception that names the key, before the caller has touched its
// table.
JsonList RequiredList(const JsonMap& map, std::string_view key) {
  JsonList list = map.GetList(key);
  if (!list) throw std::invalid_argument(fmt::format("The table has no list \"{}\"", key));
  return list;
}

// Keeps the order of the records. One record that is no map discards the whole list, since the
// models are returned only once all are built.
template <typename Model>
std::vector<Shared<Model>> BuildList(const JsonList& records) {
  std::vector<Shared<Model>> models;
  models.reserve(records.Count());
  for (const JsonValue& record : records) {
    if (!record.IsMap()) throw std::invalid_argument("A record of the table is no object");
    models.push_back(MakeShared<Model>(record.AsMap()));
  }
  return models;
}

// The member pointer picks the field that serves as key, so one function can index by Id or by
// PetId. A repeated key throws instead of silently keeping the first model.
template <typename Key, typename Model>
std::map<Key, Shared<Model>> BuildMap(const JsonList& records, Key Model::*id) {
  std::map<Key, Shared<Model>> models;
  for (const Shared<Model>& model : BuildList<Model>(records)) {
    const Key& key = (*model).*id;
    if (!models.emplace(key, model).second) throw std::invalid_argument(fmt::format("The id {} is repeated", key));
  }
  return models;
}

// The assignment comes after the build, so a throw leaves the table empty and the next answer is
// tried again. Once a single record is in, later answers are ignored without being read.
template <typename Model>
void LoadOnce(std::vector<Shared<Model>>& table, const JsonMap& answer) {
  if (table.empty()) table = BuildList<Model>(RequiredList(answer, ServerKey::DATA));
}

template <typename Key, typename Model>
void LoadOnce(std::map<Key, Shared<Model>>& table, const JsonMap& answer) {
  if (table.empty()) table = BuildMap(RequiredList(answer, ServerKey::DATA), &Model::Id);
}

bool Succeeded(const JsonMap& answer) { return answer.GetInt(ServerKey::CODE) == 1; }

}  // namespace

void ConfigTables::LoadCampaign(const JsonMap& answer) {
  if (!GameStatic::ConfigCampaignModel.empty()) return;
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  // Fetched before anything is stored, so an answer without stages leaves the map names alone too.
  const JsonList stages = RequiredList(data, ServerKey::CAMPAIGN);
  // Must precede the stages, because each CampaignModel looks up its map's name while it is
  // constructed.
  GameStatic::ConfigCampaignInfoModel = BuildList<CampaignInfoModel>(RequiredList(data, ServerKey::CAMPAIGN_INFO));
  GameStatic::ConfigCampaignModel = BuildList<CampaignModel>(stages);
}

void ConfigTables::LoadEquips(const JsonMap& answer) {
  // The pieces load only once, but the bonuses below are replaced on every call; a throw here
  // leaves the old bonuses standing.
  LoadOnce(GameStatic::ConfigEquipModel, answer);
  DataUpgradeConfig::BonusEquipConfig = answer.GetList(ServerKey::DATA_BONUS);
}

void ConfigTables::LoadSkills(const JsonMap& answer) { LoadOnce(GameStatic::ConfigSkillModel, answer); }
void ConfigTables::LoadPets(const JsonMap& answer) { LoadOnce(GameStatic::ConfigPetModel, answer); }
void ConfigTables::LoadLineUps(const JsonMap& answer) { LoadOnce(GameStatic::ConfigLineUpModel, answer); }
void ConfigTables::LoadGuardians(const JsonMap& answer) { LoadOnce(GameStatic::ConfigGuardianModel, answer); }

void ConfigTables::LoadLevels(const JsonMap& answer) {
  if (!GameStatic::ConfigLevel.empty()) return;
  // Position carries the meaning: the experience of the first record lands at index 0, so the
  // order of the answer must be kept.
  for (const JsonValue& level : RequiredList(answer, ServerKey::DATA)) {
    GameStatic::ConfigLevel.push_back(level.AsMap().GetLong(ServerKey::EXP).Value());
  }
}

bool ConfigTables::LoadPetStars(const JsonMap& answer) {
  if (!Succeeded(answer)) return false;
  DataUpgradeConfig::StarConfig = answer.GetList(ServerKey::DATA);
  return true;
}

bool ConfigTables::LoadPetExchange(const JsonMap& answer) {
  if (!Succeeded(answer)) return false;
  DataUpgradeConfig::ExchangePet = answer.GetDictionary(ServerKey::DATA);
  return true;
}

bool ConfigTables::LoadBranchSouls(const JsonMap& answer) {
  if (!Succeeded(answer)) return false;
  DataUpgradeConfig::BranchSoul = answer.GetList(ServerKey::DATA);
  // This list sits beside "data" in the answer, not inside it.
  DataUpgradeConfig::BranchSoulPointConfig = answer.GetList("config_point");
  return true;
}

void ConfigTables::LoadUpgradeConfig(const JsonMap& file) {
  DataUpgradeConfig::LevelUpConfig = file.GetList(ServerKey::LEVEL);
  DataUpgradeConfig::EvolveConfig = file.GetList(ServerKey::EVOLVE);
  DataUpgradeConfig::EnhanceConfig = file.GetList(ServerKey::ENHANCE);
  DataUpgradeConfig::LevelSKillPetConfig = file.GetList(ServerKey::SKILL);
  DataUpgradeConfig::RuneFactor = file.GetDictionary("rune_factor_2");
}

void ConfigTables::LoadPetBoosts(const JsonList& boosts) {
  // Replaces the table on each call, but only after all ids have proved distinct.
  GameStatic::ConfigPetBoost = BuildMap(boosts, &PetBoostModel::PetId);
}

void ConfigTables::LoadClubBosses(const JsonList& data) {
  // The list is complete before the first push, so a broken record adds nothing. Nothing is
  // cleared: loading five bosses twice leaves ten.
  for (const auto& boss : BuildList<ClubBossModel>(data)) GameStatic::ConfigClubBossModel.push_back(boss);
}

void ConfigTables::LoadAcientTreasureBosses(const JsonList& data) {
  // Built before the clear below, so a throw keeps the previous bosses.
  const auto bosses = BuildList<AcientTreasureBossModel>(data);
  GameStatic::ConfigAcientTreasureBossModel.clear();
  // Groups by Branch and keeps record order within each group: branches A, B, A give two bosses
  // under A and one under B.
  for (const auto& boss : bosses) GameStatic::ConfigAcientTreasureBossModel[boss->Branch].push_back(boss);
}

void ConfigTables::LoadLandWarMiners(const JsonMap& data) {
  // The one step here that validates records comes first, so a broken miner throws before the
  // prices and limits change.
  GameStatic::ConfigLandWarMinerModel = BuildList<MinerModel>(data.GetList("miners"));
  GameStatic::PriceUnlockMiner = data.GetList("miner_unlock_price");
  GameStatic::LevelUnlockMiner = data.GetList("miner_unlock_user_level");
  GameStatic::MINER_TIME_MAX = data.GetInt("miner_time_max").Value();
}

}  // namespace vorn
