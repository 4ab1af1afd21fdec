#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The popup that advertises a new server.
class PromotionNewServer : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
};

}  // namespace vorn
