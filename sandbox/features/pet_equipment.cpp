// Putting equipment on a pet and taking it off.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Keeps two records in step: a pet's "equip" map, which holds an equip id or 0 for each slot, and
// the "used" count of the player's item. Wearing raises the count and removal lowers it, both
// through takeOff when a slot is emptied.
constexpr int kSlots = 6;
constexpr int kAllSlots = 0;

void takeOff(const Account& player, const JsonMap& worn, const std::string& slot) {
  const int id = worn.GetInt(slot).Value();
  if (id == 0) return;
  Increase(player.FindEquip(id), "used", -1);
  worn.Set(slot, 0);
}

JsonMap wornBy(Request& request) { return ChildMap(request.Player().OwnedPet(request.Int("pet_id")), "equip"); }

JsonValue wear(Request& request) {
  const Account player = request.Player();
  const JsonMap worn = wornBy(request);
  for (const int id : request.Ints("equip_id")) {
    const std::string slot = RequireRow(TableList("equip"), "id", id).GetString("type");
    // The old item's use is given back before the new one is counted. When two ids share a slot,
    // the later one stays on.
    takeOff(player, worn, slot);
    Require(player.Count("equip", std::to_string(id)) > 0, "not_enough_material");
    Increase(player.FindEquip(id), "used");
    worn.Set(slot, id);
  }
  return {};
}

JsonValue removeEquipment(Request& request) {
  const JsonMap worn = wornBy(request);
  const int asked = request.Int("type");
  for (int slot = 1; slot <= kSlots; ++slot) {
    // For example, 0 empties slots 1 to 6, 3 empties only "3", and 7 matches none and still
    // succeeds.
    if (asked == kAllSlots || asked == slot) takeOff(request.Player(), worn, std::to_string(slot));
  }
  return {};
}

const Routes kRoutes{
    Signed(UrlConstant::WEAR_EQUIP, wear).Within(BodyBytes::kText),
    Signed(UrlConstant::REMOVE_EQUIP, removeEquipment),
};

}  // namespace
}  // namespace vorn::sandbox
