#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The lobby of the guild war.
class ClubWarController : public BasicModule {
 public:
  /// The attacks that each team has.
  static inline int MAX_TURN_ATTACK = 0;
  /// Runs once, when the lobby has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
