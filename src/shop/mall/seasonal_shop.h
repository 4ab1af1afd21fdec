#pragma once

#include "app/basic_module.h"

namespace vorn {

/// What the mall asks of a seasonal shop's panel, which it makes on the tab's first showing.
class SeasonalShop : public BasicModule {
 public:
  /// Each time its tab is shown, after the mall's `OnComplete` has been set.
  virtual void OnShowShop() = 0;

  /// The goods have been fetched; the mall clears it to have them fetched again.
  bool IsInit = false;
};

}  // namespace vorn
