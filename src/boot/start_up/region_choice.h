#pragma once

#include <string>
#include <vector>

#include "boot/start_up/start_up_step.h"
#include "core/json.h"

namespace vorn {

/// Picks the region, the remembered one or else the first to answer, and offers its server to the player.
class RegionChoice : public StartUpStep {
 public:
  /// Goes no further on a device with too little memory.
  void Start();

 private:
  void ask(const std::vector<JsonMap>& regions);
  void onServerList(const JsonMap& region, const std::string& answer);
  void offerServer(const JsonMap& region, const JsonMap& server);

  int unanswered = 0;
  bool chosen = false;
};

}  // namespace vorn
