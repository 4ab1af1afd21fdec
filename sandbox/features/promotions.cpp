// The promotions, such as the new server's, whose content is the client's own: the server says until when each runs
// and pays the rewards that it multiplies. Each runs for its days from the server's first day, the day on which its
// store was first asked about it (at the latest its first start-up), which the store keeps across restarts. The home
// opens the new server's by itself, so in tests a promotion runs only for an account that asks for it:
// features.offers.<event> = true (`OfferRuns`).

#include "sandbox/features/promotions.h"

#include "sandbox/feature.h"
#include "sandbox/frame/options.h"

namespace vorn::sandbox {
namespace {

JsonMap promotions() { return TableMap("promotions"); }

/// The server's first day, as Today() counts days.
int firstDay() {
  const JsonMap server = Document("sandbox", "server");
  if (!server.ContainsKey("first_day")) server.Set("first_day", Today());
  return server.GetInt("first_day").Value();
}

/// The end of the promotion's last day.
int64_t endOf(const JsonMap& promotion) { return ((int64_t{firstDay()} + promotion.GetInt("days")) * kDay).Value(); }

/// For the player, or without one for every account.
bool runs(const Account* player, const std::string& event, const JsonMap& promotion) {
  return Now() < endOf(promotion) && (player ? OfferRuns(*player, event) : options.offersForAll);
}

void announce(const Account& player, const JsonMap& events) {
  for (const auto& [event, promotion] : promotions()) {
    if (runs(&player, event, promotion.AsMap())) {
      events.Set(event, JsonMap{{"end_date", endOf(promotion.AsMap())}, {"is_notify", 1}});
    }
  }
}

/// The product of the factors of the promotions that run and cover the mode.
int64_t factorOf(const Account* player, std::string_view mode) {
  int64_t factor = 1;
  for (const auto& [event, promotion] : promotions()) {
    const JsonValue& multiply = promotion.AsMap().GetDictionary("multiply").Get(mode);
    if (multiply.IsNumber() && runs(player, event, promotion.AsMap())) {
      factor *= std::max<int64_t>(1, static_cast<int64_t>(multiply.ToLong()));
    }
  }
  return factor;
}

JsonMap promotedRow(const Account* player, std::string_view mode, const JsonMap& row) {
  const int64_t factor = factorOf(player, mode);
  const JsonMap promoted = row.Clone();
  if (factor == 1) return promoted;
  for (const auto& [key, value] : row) {
    if (key.starts_with("gift") && value.IsMap()) promoted.Set(key, ScaleGift(value.AsMap(), factor));
  }
  return promoted;
}

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};
const Listener kFirstStartUp{Signal::kLoggedIn, [](const Account&, const Signal&) { firstDay(); }};

}  // namespace

JsonMap PromotedRow(const Account& player, std::string_view mode, const JsonMap& row) {
  return promotedRow(&player, mode, row);
}

JsonMap PromotedRow(std::string_view mode, const JsonMap& row) { return promotedRow(nullptr, mode, row); }

}  // namespace vorn::sandbox
