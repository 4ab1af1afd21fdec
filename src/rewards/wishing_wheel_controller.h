#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The silver and gold wishing wheels.
class WishingWheelController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static inline Action<> OnReShowGUI;
};

}  // namespace vorn
