#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The lobby of the guardian hunt.
class HuntGuardianController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  /// What the lobby last fetched is out of date.
  static inline bool NEED_NEW_DATA = false;
};

}  // namespace vorn
