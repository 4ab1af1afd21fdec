#pragma once

#include "core/json.h"
#include "engine/base/action.h"

namespace vorn {

/// One of the modes that a building's gate popup offers.
struct DataGate {
  /// "module"; "need_level" while locked; "time", the seconds until it opens; "point", an arena's elo.
  JsonMap Data;
  Action<> OnClickGo;
};

}  // namespace vorn
