#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The silver and gold wishing wheels.
class WishingWheelController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  static inline Action<> OnReShowGUI;
};

}  // namespace vorn
