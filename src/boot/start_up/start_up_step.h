#pragma once

#include <string>

#include "engine/base/action.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace vorn {

/// One stage of the road from the first frame to the home scene. All stages of one start-up share a node, which a
/// reload destroys, so that nothing left over from an abandoned start-up can count towards the next.
class StartUpStep : public Component {
 public:
  using TextAction = Action<const std::string&>;

  /// The node's stage of that kind, added on first use.
  template <class Step>
  static Step& On(Node& node) {
    return *node.GetOrAdd<Step>();
  }

 protected:
  template <class Step>
  Step& other() {
    return On<Step>(*GetNode());
  }
};

/// Whether the application has the version that marks the testers' builds.
bool IsTestBuild();

/// Part of the keys of settings that each environment has for itself.
std::string EnvironmentName();

/// Shows an alert above everything that only its "OK" can end. Without an action it has no button.
void ShowBlockingAlert(const std::string& text, Action<> onOk);

}  // namespace vorn
