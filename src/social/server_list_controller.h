#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

/// The popup in which the player picks a region and a server.
class ServerListController : public BasicModule {
 public:
  /// Takes the server's id and name.
  using ServerAction = Action<int, const std::string&>;

  void ShowButtonLogin(bool show);
  void ShowServerList(const JsonMap& data, int region, Action<> onComplete, ServerAction onServer, bool showLogin);
  void ShowServers(const JsonMap& data, ServerAction onServer);
  void UpdateIndexRegion(int region);

  Action<> OnHide;
  Action<int> OnChoseRegion;
  int currentServer = 0;
  bool canClose = false;
};

}  // namespace vorn
