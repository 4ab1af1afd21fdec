#pragma once

#include "engine/base/action.h"

namespace vorn {

/// Gives a shop of the mall a one-shot hook of its own, which the mall sets before a tab is shown and the shop runs
/// once its goods are; the reload empties it.
template <class Shop, class Base>
class WithCompleteHook : public Base {
 public:
  static inline Action<> onCompleteEvent;
  static void DisposeEvent() { onCompleteEvent.Clear(); }

 private:
  Action<>& onComplete() const override { return onCompleteEvent; }
};

}  // namespace vorn
