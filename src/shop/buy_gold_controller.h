#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The screen that sells gold for gems.
class BuyGoldController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;

  void CallCloseBuyGold();
};

}  // namespace vorn
