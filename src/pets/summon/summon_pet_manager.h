#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The screen on which new pets are drawn.
class SummonPetManager : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
