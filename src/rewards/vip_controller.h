#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The VIP levels and their rewards.
class VipController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
};

}  // namespace vorn
