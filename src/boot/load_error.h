#pragma once

#include <string>

#include "engine/base/action.h"
#include "engine/scene/component.h"

namespace vorn {

/// Ends a start-up that cannot go on with the connection-error alert, whose OK reloads the game.
void handleGetDataError(const std::string& text);

/// The same, and the line also goes to the server's error log. Credentials in it are masked.
void ReportLoadError(const std::string& line);

/// Repeats a refused login three times, a second apart, and then gives up with the load error.
class LoginRetries {
 public:
  void RetryOrGiveUp(Component& owner, const std::string& answer, Action<> logIn);
  void Reset();

 private:
  int used = 0;
  RoutineHandle waiting;
};

}  // namespace vorn
