#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The arena against stored teams.
class ArenaController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static inline Action<> OnBuyTicket;
};

}  // namespace vorn
