#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The arena against stored teams.
class ArenaController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  static inline Action<> OnBuyTicket;
};

}  // namespace vorn
