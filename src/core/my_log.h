#pragma once

#include <deque>
#include <string>

#include "engine/scene/component.h"

namespace vorn {

struct LogMessage;

/// While enabled, remembers the latest errors and sends each uncaught one to the server's error log.
class MyLog : public Component {
 public:
  std::string myLog;
  std::deque<std::string> myLogQueue;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void handleLog(const LogMessage& message);

  bool sending = false;
};

}  // namespace vorn
