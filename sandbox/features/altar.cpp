// The altar, which dissolves pet and guardian pieces into soul gems and elixir.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

/// The reward of each piece: by the pet's type, or one rate for all guardians.
JsonMap rateOf(const std::string& key) {
  return StartUpFile("game_config")
      .GetDictionary("altar_config")
      .GetDictionary("exchange_rate_by_type")
      .GetDictionary(key);
}

JsonValue offer(Request& request) {
  const Account player = request.Player();
  const JsonMap pets = request.Map("piece");
  const JsonMap guardians = request.Map("piece_guardian");
  Require(!pets.IsNullOrEmpty() || !guardians.IsNullOrEmpty());
  // Each id and count is checked, and the pieces taken, before any count is multiplied: none is more than is held.
  for (const JsonMap& counts : {pets, guardians}) {
    for (const auto& [id, count] : counts) {
      SentKey(id);
      SentCount(count);
    }
  }
  player.Charge({{"piece", pets}, {"piece_guardian", guardians}});
  ClampedLong gems, elixir, total;
  const auto add = [&](const JsonMap& rate, ClampedLong count) {
    gems += rate.GetLong("gem_soul") * count;
    elixir += rate.GetLong("elixir") * count;
    total += count;
  };
  for (const auto& [id, count] : pets) {
    const JsonMap model = RequireRow(TableList("pet"), "id", SentKey(id));
    add(rateOf(std::to_string(model.GetInt("type").Value())), count.ToLong());
  }
  for (const auto& [id, count] : guardians) add(rateOf("guardian"), count.ToLong());
  Raise(player, {Signal::kPetsOffered, "", total.Value()});
  const JsonMap gift = player.Grant({{"gem_soul", gems}, {"elixir", elixir}});
  return JsonMap{{"gift", gift}, {"total_quantity_pet", total}};
}

const Routes kRoutes{Signed(UrlConstant::DECAY_PIECE, offer)
                         .Within(BodyBytes::kTeam)
                         .Spends({{"piece", R"({"2007": 2})"}, {"piece_guardian", "{}"}})};

}  // namespace
}  // namespace vorn::sandbox
