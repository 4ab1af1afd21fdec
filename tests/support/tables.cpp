/*
 * Fills the game's static tables from the sandbox's JSON files, so that tests have real content
 * with no server running. LoadGameTables resets the static state and hands each file to its
 * loader, and HoldPiecesOf then adds to those same static lists. A file that cannot be read
 * throws, which ends the load part-way.
 */
#include "tests/support/tables.h"

#include <algorithm>
#include <stdexcept>

#include "core/config/config_tables.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/storage/files.h"

namespace vorn {

JsonValue SandboxData(const std::string& name) {
  const std::string path = VORN_PROJECT_FOLDER "/sandbox/data/" + name + ".json";
  const auto text = Files::Read(path);
  if (!text) throw std::runtime_error("Cannot read " + path);
  return JsonValue::Parse(*text);
}

namespace {

// Wraps a bare table in the envelope that the ConfigTables loaders are given: code 1, with the
// table under "data".
JsonMap Answer(const std::string& table) { return {{"code", 1}, {"data", SandboxData("tables/" + table)}}; }

}  // namespace

void LoadGameTables() {
  // The reset comes first, as it would otherwise undo the loads below.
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

void HoldPiecesOf(size_t count) {
  // A copy, since the loop appends to ConfigPetModel; the remainder below therefore picks among
  // the original models only, of which there must be at least one.
  const std::vector<Shared<PetModel>> originals = GameStatic::ConfigPetModel;
  size_t holding =
      std::ranges::count_if(UserInfo::UserPets, [](const Shared<UserPet>& pet) { return pet->Piece() > 0; });
  for (int id = 100'000; holding < count; ++id, ++holding) {
    const Shared<PetModel> model = MakeShared<PetModel>(*originals[id % originals.size()]);
    model->Id = id;
    // Pieces run from 1 to 40 and never 0, so each added pet counts as holding: id 100000 gets 1,
    // id 100039 gets 40.
    GameStatic::ConfigPetModel.push_back(model);
    UserInfo::UserPets.push_back(MakeShared<UserPet>(JsonMap{{"id", id}, {"stat", 0}, {"piece", 1 + id % 40}}));
  }
}

}  // namespace vorn
