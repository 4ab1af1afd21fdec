#pragma once

#include <string>

#include "boot/start_up/start_up_step.h"
#include "core/json.h"

namespace vorn {

/// Asks for the player's initial data, stops at a ban or a maintenance break, and otherwise fills the records.
class PlayerData : public StartUpStep {
 public:
  void Request();

 private:
  void getInitComplete(const std::string& answer);
  void onSuccess(const JsonMap& data);
};

}  // namespace vorn
