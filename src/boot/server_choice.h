#pragma once

#include "core/json.h"

namespace vorn {

/// The region and the server that the player confirmed last, as kept on this device.
struct ServerChoice {
  static constexpr int kNoServer = -1;

  /// 0 when there is none.
  static int LastRegion();
  static int LastServer(int region);
  static void Remember(int region, int server);

  /// The region's remembered server if the list still has it, or else the first of the newest; absent for no servers.
  static JsonMap Preferred(int region, const JsonList& servers);

  /// Keeps the "data" of a region's server-list answer under its "key". Gives that data, or none for a refusal.
  static JsonMap StoreServerList(const std::string& answer);
};

}  // namespace vorn
