// The forge. "equip_id" names the material, and the gold is the price of what is made.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr int kMaterialsEach = 3;

// The material's row names the item made through "next_id", and the price is "gold_upgrade" of
// that made item's row, not of the material's. A quantity of 2 takes 6 of the material and twice
// that price, and gives 2 items.
JsonValue forge(Request& request) {
  const Account player = request.Player();
  const int materialId = request.Int("equip_id");
  const int quantity = request.Quantity();
  const int madeId = RequireRow(TableList("equip"), "id", materialId).GetInt("next_id").Value();
  const auto price = RequireRow(TableList("equip"), "id", madeId).GetLong("gold_upgrade");
  player.Charge(
      {{"equip", JsonMap{{std::to_string(materialId), kMaterialsEach * quantity}}}, {"gold", price * quantity}});
  player.Grant({{"equip", JsonMap{{std::to_string(madeId), quantity}}}});
  Raise(player, {.name = Signal::kEquipForged, .amount = quantity});
  // Read after the charge and the grant, so the client gets the totals that remain.
  return JsonMap{{"equip", player.FindEquip(materialId)},
                 {"next_equip", player.FindEquip(madeId)},
                 {"gold", player.Count("gold")}};
}

const Routes kRoutes{Signed(UrlConstant::MERGE_EQUIP, forge).Spends({{"equip_id", 101}, {"quantity", 1}})};

}  // namespace
}  // namespace vorn::sandbox
