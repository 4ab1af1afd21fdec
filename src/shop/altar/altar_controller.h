#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The altar, where pet pieces become soul gems and elixir.
class AltarController : public BasicModule {
 public:
  /// Runs once, when the screen closes.
  static inline Action<> OnClose;
  /// Runs once, when the screen is ready.
  static inline Action<> OnInitComplete;
};

}  // namespace vorn
