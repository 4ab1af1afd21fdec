#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace vorn {

/// The saved teams, "line_up" of the player's settings. The record is edited in place, and uploaded with the settings.
struct LineUpRecord {
  /// The key of the team in use.
  static std::string getTeamFromSetting();
  /// Whether the key is an element's letter.
  static bool checkFilterTeam(std::string_view key);
  /// Makes it the team in use, unless it is an element's team or nothing has been saved yet.
  static void Remember(const std::string& key);
  /// Absent for a team that has never been confirmed.
  static JsonMap Team(const std::string& key);
  /// The team's record to write into. The first team ever opened so becomes the team in use.
  static JsonMap OpenTeam(const std::string& key);
};

/// What a team's pets add up to. Ids below 1 are empty places.
struct TeamSummary {
  explicit TeamSummary(const std::vector<int>& petIds);

  /// The name of the picture that stands for the bonus.
  std::string BonusPicture() const { return "BonusTeam-icon-icon_" + Bonus; }

  /// "full", "6f", "3e3t", "2e2w2l" and so on, or "none".
  std::string Bonus;
  int Power = 0;
};

// The forms in which a team is sent. Absent for what the player does not own.
JsonMap OwnedPetRecord(int petId);
JsonMap OwnedGuardianRecord(int guardianId);
/// The team in use, as a realtime zone is sent it: each of its places with the record of the pet or guardian in it.
/// A place whose pet or guardian the player does not own is left out.
JsonMap CurrentTeamRecords();

}  // namespace vorn
