#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

/// Passes a stage without fighting it: reports it as won, shows the result with its rewards, and reopens the mode's
/// lobby.
struct PassGameHelper {
  // The modes that can be passed.
  static constexpr const char* kTower = "tower";
  static constexpr const char* kCampaign = "campaign";
  static constexpr const char* kHuntGuardian = "hunt_guardian";
  static constexpr const char* kAcient = "acient";

  /// `data` is what the mode gave the line-up as its pass requirement, with the team added as "dataTeam".
  static void ProcessPass(const std::string& module, const JsonMap& data);
};

}  // namespace vorn
