#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The arena against live players.
class ArenaPVPController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
};

}  // namespace vorn
