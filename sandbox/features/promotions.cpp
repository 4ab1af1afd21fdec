// The promotions, such as the new server's, whose content is the client's own: the server says until when each runs
// and pays the rewards that it multiplies. Each runs for its days from the game server's first day, the day of the
// first start-up on it, which the store keeps. The home opens the new server's by itself, so in tests a promotion runs
// only for an account that asks for it: features.offers.<event> = true (`OfferRuns`).

#include "sandbox/features/promotions.h"

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kServers = "servers";

JsonMap promotions() { return TableMap("promotions"); }

/// The day of the first start-up on the player's game server, or of the first question about it when none has been
/// seen; stored, so that a restart keeps it.
int serverFirstDay(const Account& player) {
  const JsonMap server = Document(kServers, std::to_string(player.ServerId()));
  if (!server.ContainsKey("first_day")) server.Set("first_day", Today());
  return server.GetInt("first_day");
}

/// The end of the promotion's last day.
int64_t endOf(const Account& player, const JsonMap& promotion) {
  return int64_t{serverFirstDay(player) + std::max(1, promotion.GetInt("days"))} * kDay;
}

bool runs(const Account& player, const std::string& event, const JsonMap& promotion) {
  return Now() < endOf(player, promotion) && OfferRuns(player, event);
}

void announce(const Account& player, const JsonMap& events) {
  for (const auto& [event, promotion] : promotions()) {
    if (runs(player, event, promotion.AsMap())) {
      events.Set(event, JsonMap{{"end_date", endOf(player, promotion.AsMap())}, {"is_notify", 1}});
    }
  }
}

/// The product of the factors of the promotions that run for the player and cover the mode.
int64_t factorOf(const Account& player, std::string_view mode) {
  int64_t factor = 1;
  for (const auto& [event, promotion] : promotions()) {
    const JsonValue& multiply = promotion.AsMap().GetDictionary("multiply").Get(mode);
    if (multiply.IsNumber() && runs(player, event, promotion.AsMap())) {
      factor *= std::max<int64_t>(1, multiply.ToLong());
    }
  }
  return factor;
}

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};
const Listener kFirstStartUp{Signal::kLoggedIn, [](const Account& player, const Signal&) { serverFirstDay(player); }};

}  // namespace

JsonMap PromotedGift(const Account& player, std::string_view mode, const JsonMap& gift) {
  return ScaleGift(gift, factorOf(player, mode));
}

JsonMap PromotedRow(const Account& player, std::string_view mode, const JsonMap& row) {
  const int64_t factor = factorOf(player, mode);
  const JsonMap promoted = row.Clone();
  if (factor == 1) return promoted;
  for (const auto& [key, value] : row) {
    if (key.starts_with("gift") && value.IsMap()) promoted.Set(key, ScaleGift(value.AsMap(), factor));
  }
  return promoted;
}

}  // namespace vorn::sandbox
