#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The lobby of the hell gate.
class HellGateController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
