#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The list of guilds for a player who has none.
class JoinGuildController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
