#pragma once

#include "core/json.h"

namespace vorn {

/// Turns the server's configuration answers into the tables of GameStatic and DataUpgradeConfig. A table that cannot be
/// built (a missing list, a broken record, a repeated id) throws std::invalid_argument and is left as it was.
struct ConfigTables {
  // Each takes the whole answer and builds only while its table is empty: the first load of a run wins.
  static void LoadCampaign(const JsonMap& answer);
  /// Also replaces the set bonuses with "data_bonus".
  static void LoadEquips(const JsonMap& answer);
  static void LoadSkills(const JsonMap& answer);
  static void LoadPets(const JsonMap& answer);
  static void LoadLevels(const JsonMap& answer);
  static void LoadLineUps(const JsonMap& answer);
  static void LoadGuardians(const JsonMap& answer);

  // Each takes the whole answer and replaces its table; when "code" is not 1 it stores nothing and returns false.
  static bool LoadPetStars(const JsonMap& answer);
  static bool LoadPetExchange(const JsonMap& answer);
  static bool LoadBranchSouls(const JsonMap& answer);

  /// Takes the start-up file "upgrade_config".
  static void LoadUpgradeConfig(const JsonMap& file);
  /// Replaces the boosts with "list_pet_boost" of the start-up answer.
  static void LoadPetBoosts(const JsonList& boosts);

  // The tables of the modes, each from its answer's "data".
  /// Appends.
  static void LoadClubBosses(const JsonList& data);
  static void LoadAcientTreasureBosses(const JsonList& data);
  static void LoadLandWarMiners(const JsonMap& data);
};

}  // namespace vorn
