#pragma once

#include <cstdint>
#include <string>

#include "core/json.h"
#include "engine/base/action.h"

namespace vorn {

/// The one way that a purchase paid in gems is charged once the server has accepted it. The server's answer carries
/// its gem balance, but that balance cannot say what the purchase cost while a reveal is still handing out gems that
/// the server has granted already: so an order whose price the client knows is charged that price, and only an order
/// of unknown price is charged the fall of the balance, the gems held by reveals counted as the player's.
namespace GemPurchase {

/// The answer handler of an order that costs `gems`: `Charge` called inside it spends exactly that. The handler's
/// owners are held until the answer comes, as for any answer.
Action<const std::string&> Priced(int64_t gems, Action<const std::string&> onAnswer);

/// The gems that the purchase being answered cost. `data` is the record of the answer that holds the balance after it,
/// "gem"; without a price or a balance there is nothing to charge.
int64_t Cost(const JsonMap& data);

/// Spends `Cost(data)`, reported for `module` and `item`.
void Charge(const JsonMap& data, const std::string& module, const std::string& item);

}  // namespace GemPurchase
}  // namespace vorn
