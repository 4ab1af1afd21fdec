#pragma once

#include "core/json.h"
#include "engine/base/action.h"

namespace vorn {

/// What an item's tooltip offers besides its description.
struct ParamTooltip {
  /// Offers the ways of obtaining the item and, with `CallUseItem`, the use button.
  bool IsInBag = false;
  Action<const JsonMap&> CallSellItem;
  /// For the caller; the tooltip does not run it.
  Action<> CallbackCancel;
  /// Offers the sell button, which hands `dataSell` to `CallSellItem`.
  bool IsSell = false;
  JsonMap dataSell;
  Action<> CallUseItem;
};

}  // namespace vorn
