#pragma once

#include "engine/scene/reflection.h"

/// Names a static function that empties a class's hooks or cached data; every reload calls it, before any screen is
/// closed. Write it beside the function: `ON_RELOAD(PetHouseController::DisposeEvent)`.
#define ON_RELOAD(function) \
  [[maybe_unused]] static const bool VORN_JOIN(joinsReload, __LINE__) = ::vorn::ReloadList::Add(&function);

namespace vorn {

struct ReloadList {
  static bool Add(void (*reset)());
  static void RunAll();
};

}  // namespace vorn
