// The promotions, such as the new server's, whose content is the client's own: the server says until when each runs
// and pays the rewards that it multiplies. The home opens the new server's by itself, so in tests a promotion runs only
// for an account that asks for it: features.offers.<event> = true (`OfferRuns`).

#include "sandbox/features/promotions.h"

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

JsonMap promotions() { return TableMap("promotions"); }

/// A promotion runs in rounds of its days, each ending at midnight.
int64_t endOf(const JsonMap& promotion) {
  const int days = std::max(1, promotion.GetInt("days"));
  return int64_t{Today() / days + 1} * days * kDay;
}

void announce(const Account& player, const JsonMap& events) {
  for (const auto& [event, promotion] : promotions()) {
    if (OfferRuns(player, event)) events.Set(event, JsonMap{{"end_date", endOf(promotion.AsMap())}, {"is_notify", 1}});
  }
}

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace

JsonMap PromotedGift(const Account& player, std::string_view mode, const JsonMap& gift) {
  int64_t factor = 1;
  for (const auto& [event, promotion] : promotions()) {
    const JsonValue& multiply = promotion.AsMap().GetDictionary("multiply").Get(mode);
    if (multiply.IsNumber() && OfferRuns(player, event)) factor *= std::max<int64_t>(1, multiply.ToLong());
  }
  return ScaleGift(gift, factor);
}

}  // namespace vorn::sandbox
