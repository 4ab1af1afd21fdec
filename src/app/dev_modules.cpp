#include "app/dev_modules.h"

namespace vorn {

void Dev2Module::ResetModule() {
  DataCacheNotify.reset();
  DataCacheValueNotify.clear();
}

void Dev4Module::ResetModule() {
  ForceHideMysteryLand();
  ForceHideNewbieComplete();
  ForceHidePetLore();
}

}  // namespace vorn
