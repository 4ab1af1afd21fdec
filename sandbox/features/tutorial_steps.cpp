// How far the player has come in the tutorial.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

JsonValue saveStep(Request& request) {
  request.Player().Document().Set("step_newbie", request.Int("step"));
  return JsonMap::New();
}

const Routes kRoutes{Signed(UrlConstant::UPDATE_STEP_TUTORIAL, saveStep)};

}  // namespace
}  // namespace vorn::sandbox
