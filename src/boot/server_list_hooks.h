#pragma once

#include <string>

#include "core/hooks.h"
#include "core/json.h"
#include "engine/base/action.h"

namespace vorn {

class Node;

/// What the loading screen asks of its server list, the popup of `social/` that it clones from the "ServerList"
/// template. Each takes that clone. `src/main/` wires these.
struct ServerListHooks {
  /// Takes the server's id and name.
  using ServerAction = Action<int, const std::string&>;

  /// Fills the popup for the start-up: it may be closed, offers the logins and lets the player change the region.
  static inline Hook<void(const Ref<Node>& popup, const JsonMap& listData, int region, int server, Action<int> onRegion,
                          ServerAction onServer)>
      Show;
  /// Marks the region that the player has changed to.
  static inline Hook<void(const Ref<Node>& popup, int region)> UpdateRegion;
  /// Lists a region's servers, with `server` marked.
  static inline Hook<void(const Ref<Node>& popup, const JsonMap& listData, int server, ServerAction onServer)>
      ShowServers;
};

}  // namespace vorn
