// Counts how often a rewarded video became ready for a player.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

JsonValue countReadyVideo(Request& request) {
  return JsonMap{{"call_ads", Increase(request.Player().DailyState("ad_calls"), "count")}};
}

const Routes kRoutes{Signed(UrlConstant::UPDATE_CALL_ADS, countReadyVideo)};

}  // namespace
}  // namespace vorn::sandbox
