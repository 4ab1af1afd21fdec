#include "tests/support/tables.h"

#include <stdexcept>

#include "core/config/config_tables.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "engine/storage/files.h"

namespace vorn {

JsonValue SandboxData(const std::string& name) {
  const std::string path = VORN_PROJECT_FOLDER "/sandbox/data/" + name + ".json";
  const auto text = Files::Read(path);
  if (!text) throw std::runtime_error("Cannot read " + path);
  return JsonValue::Parse(*text);
}

namespace {

JsonMap Answer(const std::string& table) { return {{"code", 1}, {"data", SandboxData("tables/" + table)}}; }

}  // namespace

void LoadGameTables() {
  GameStatic::ResetForReload();
  GameConfig::Configs = SandboxData("files/game_config").AsMap();
  ConfigTables::LoadUpgradeConfig(SandboxData("files/upgrade_config").AsMap());
  ConfigTables::LoadCampaign(Answer("campaign"));
  ConfigTables::LoadEquips(Answer("equip").Set("data_bonus", SandboxData("tables/equip_bonus")));
  ConfigTables::LoadSkills(Answer("skill"));
  ConfigTables::LoadPets(Answer("pet"));
  ConfigTables::LoadLevels(Answer("level"));
  ConfigTables::LoadLineUps(Answer("line_up"));
  ConfigTables::LoadGuardians(Answer("guardian"));
  ConfigTables::LoadPetStars(Answer("pet_star"));
  ConfigTables::LoadPetExchange(Answer("pet_convert"));
  ConfigTables::LoadBranchSouls(Answer("branch_soul").Set("config_point", SandboxData("tables/branch_soul_point")));
}

}  // namespace vorn
