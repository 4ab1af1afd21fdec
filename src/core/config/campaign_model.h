#pragma once

#include <string>

#include "core/config/boss_stats.h"

namespace vorn {

/// The name of one campaign map.
struct CampaignInfoModel {
  explicit CampaignInfoModel(const JsonMap& data);

  int MapId = 0;
  std::string MapName;
};

/// One stage of the campaign.
struct CampaignModel : BossStats {
  /// Takes the map's name from the map list, which must be loaded first.
  explicit CampaignModel(const JsonMap& data);

  int Node = 0;
  int MapId = 0;
  int MapDiff = 0;
  std::string MapName;
  /// The team power from which the stage can be passed without a fight.
  int PassPow = 0;
  std::string NodeDes;
  int Background = 0;
  int RequireLevel = 0;
  bool IsBoss = false;
  JsonMap Gift;
  /// The reward shown on the map node.
  JsonMap GiftNode;
};

}  // namespace vorn
