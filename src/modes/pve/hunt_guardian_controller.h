#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The lobby of the guardian hunt.
class HuntGuardianController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// What the lobby last fetched is out of date.
  static inline bool NEED_NEW_DATA = false;
};

}  // namespace vorn
