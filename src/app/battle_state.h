#pragma once

#include "engine/base/action.h"

namespace vorn {

/// What the server connections must know of the battle screen. `GameMainBasic` derives from it.
struct BattleState {
  static inline bool IS_PLAYING = false;
  static inline Action<> OnHandleUserDisconnect;
};

}  // namespace vorn
