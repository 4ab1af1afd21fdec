// Battle tickets for gems.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Sells battle tickets for gems and adds the terms of sale, price and absent limit, to the
// client's initial data.
constexpr int kNoLimit = -1;
constexpr int64_t kGemsPerTicket = 10;

void addTerms(const Account&, const JsonMap& data) {
  data.Set("battle_ticket_max", kNoLimit).Set("battle_ticket_price", kGemsPerTicket);
}

JsonValue buyTickets(Request& request) {
  const Account player = request.Player();
  const int quantity = request.Quantity();
  // The price is 64-bit, so the product is too: 2 tickets cost 20 gems.
  player.Charge("gem", quantity * kGemsPerTicket);
  return JsonMap{{"gift", player.Grant({{"battle_ticket", quantity}})}, {"gem", player.Count("gem")}};
}

const Routes kRoutes{Signed(UrlConstant::BUY_BATTLE_TICKET, buyTickets).Spends({{"quantity", 2}})};
const Addition kTerms{UrlConstant::INIT_DATA_VER_2, addTerms};

}  // namespace
}  // namespace vorn::sandbox
