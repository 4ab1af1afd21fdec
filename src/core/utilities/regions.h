#pragma once

#include <string>
#include <vector>

#include "core/json.h"

namespace vorn::GameUtilities {

/// Offered while this build is newer than the one in the store.
inline constexpr int kReviewRegion = 999998;
/// The only region of the environments that are not production.
inline constexpr int kTestRegion = 999999;

inline std::vector<JsonMap> listRegion;

/// Refills listRegion with the regions that the player may choose.
const std::vector<JsonMap>& GetListRegion();
/// The last record with that key.
JsonMap GetRegionByKey(int region);
std::string GetRegionName(const JsonMap& bestRegion);
void SetURLByRegion(const JsonMap& bestRegion);

// These look in the current region's server list and give "" for an unknown server.
std::string GetServerNameById(int serverId);
std::string GetShortLeagueByServerId(int serverId);
std::string GetShortServerByServerId(int serverId);
std::string GetStringServerWithColor(int serverId);

}  // namespace vorn::GameUtilities
