#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The arena against live players.
class ArenaPVPController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
