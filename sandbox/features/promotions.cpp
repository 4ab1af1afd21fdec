// The new-server promotion, whose content is the client's own; the server only says until when it runs. The home opens
// it by itself, so in tests it runs only for an account that asks for it: features.offers.<event> = true (`OfferRuns`).

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kEvent = "new_server_promotion";
constexpr int kDays = 7;

void announce(const Account& player, const JsonMap& events) {
  if (!OfferRuns(player, kEvent)) return;
  const int64_t end = int64_t{Today() / kDays + 1} * kDays * kDay;
  events.Set(kEvent, JsonMap{{"end_date", end}, {"is_notify", 1}});
}

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
