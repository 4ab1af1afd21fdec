#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// What one store purchase has brought, for "vorn/topup" to answer and count.
struct Credited {
  /// The gems that the purchase counts as, for `Signal::kPaid` and the payment ladders; bonus gems are not counted.
  int64_t gems = 0;
  /// Added to the player's "vip_data".
  int vipPoints = 0;
  /// Laid over the answer's "data" beside "package_id": "gem", "gem_bonus" and "gold" when they were given at once, as
  /// the push of a payment made outside the application carries them.
  JsonMap data = JsonMap::New();
};

/// Declares what the store products of one feature credit when their receipt reaches "vorn/topup". A product key is
/// "p" and a number ("p8"). The credit runs inside the top-up's transaction, once per store transaction, and may
/// refuse.
struct StoreProduct {
  using Credit = std::function<Credited(const Account& player, const std::string& key)>;

  /// One key.
  StoreProduct(std::string key, Credit credit);
  /// Every key for which `sells` holds, such as the server-given "id_purchase" of an offer's packages.
  StoreProduct(std::function<bool(const std::string& key)> sells, Credit credit);

  std::function<bool(const std::string&)> sells;
  Credit credit;
};

/// Adds to the player's VIP points, up to the top level's, and opens the levels' gifts that they reach.
void AddVipPoints(const Account& player, int points);
template <WholeNumber T>
void AddVipPoints(const Account& player, Clamped<T> points) {
  AddVipPoints(player, static_cast<int>(points));
}

}  // namespace vorn::sandbox
