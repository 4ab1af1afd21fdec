/*
 * Fills the item list for one equipment slot from pooled cells and passes the player's choice on.
 * ShowListUserEquipment stores the slot, which a tapped cell's id is later paired with. A choice
 * reaches its handler first and then closes the list, as the close button does without a choice.
 */
#include "pets/detail/select_equip_manager.h"

#include "core/constants/name_prefab_constant.h"
#include "core/player/user_stocks.h"
#include "ui/lists/screen_pools.h"
#include "ui/rewards/equip_item_controller.h"

namespace vorn {

REGISTER_COMPONENT(SelectEquipManager)

Ref<EquipItemController> TakeEquipCell(int id, int quantity, const Ref<Node>& container, float scale) {
  const Ref<Node> node = PoolEquipController::Instance().GetGameObjectByName(NamePrefabConstant::EquipItem);
  node->SetParent(container);
  // A list's layout has moved the anchors of the cells that it held.
  node->SetPlacement({.sizeDelta = node->GetPlacement().sizeDelta, .scale = {scale, scale}});
  const Ref<EquipItemController> cell = node->Get<EquipItemController>();
  cell->InitData(id, quantity);
  return cell;
}

void SelectEquipManager::ShowListUserEquipment(const std::vector<Shared<UserEquip>>& stacks, int slot) {
  SetActive(true);
  curType = slot;
  // The member is emptied as the old cells go back to the pool, so no cell is returned twice.
  for (const Ref<Node>& cell : std::exchange(listItem, {})) PoolEquipController::Instance().AddToPoolNow(cell);
  for (const Shared<UserEquip>& stack : stacks) {
    // Skips stacks that are wholly in use. With a quantity of 5 and 2 used, the cell shows 3.
    if (stack->Used >= stack->Quantity) continue;
    const Ref<EquipItemController> cell =
        TakeEquipCell(stack->Id, stack->Quantity.Value() - stack->Used, transContainer, 1);
    cell->AddEventClickItem(Bind(this, &SelectEquipManager::onClickItem));
    listItem.push_back(cell->GetNode());
  }
  transEmpty->SetActive(listItem.empty());
}

void SelectEquipManager::onClickItem(int id) {
  OnSelectEquip(curType, id);
  OnClickClose();
}

void SelectEquipManager::OnClickClose() {
  SetActive(false);
  // Take empties OnClose as it hands the handlers over, so they have to be added again for each
  // opening.
  OnClose.Take()();
}

}  // namespace vorn
