#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The lobby of the ancient treasure.
class AcientTreasureController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
