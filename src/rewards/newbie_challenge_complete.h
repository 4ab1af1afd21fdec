#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The panel that congratulates the player on finishing the tutorial.
class NewbieChallengeComplete : public BasicModule {
 public:
  /// Runs once, when the panel closes.
  static inline Action<> OnClose;
};

}  // namespace vorn
