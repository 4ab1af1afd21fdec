#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The offer for a player who has been away.
class ComebackOfferController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// The offer has been filled with its data.
  static inline bool IsLoadComplete = false;

  void OnShow();
};

}  // namespace vorn
