#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The bag, with all the items that the player holds.
class BagItemManager : public BasicModule {
 public:
  /// Runs once, when the screen closes.
  static inline Action<> OnClose;
};

}  // namespace vorn
