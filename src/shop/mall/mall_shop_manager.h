#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The markets and seasonal shops.
class MallShopManager : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
};

}  // namespace vorn
