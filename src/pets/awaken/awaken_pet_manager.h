#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The screen on which a pet gains a star.
class AwakenPetManager : public BasicModule {
 public:
  /// Runs once, when the screen closes.
  static inline Action<> OnClose;
};

}  // namespace vorn
