#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The screen on which new pets are drawn.
class SummonPetManager : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
};

}  // namespace vorn
