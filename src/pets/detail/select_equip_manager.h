#pragma once

#include <vector>

#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class EquipItemController;
struct UserEquip;

/// A cell from the pet detail's pool, placed in the container.
Ref<EquipItemController> TakeEquipCell(int id, int quantity, const Ref<Node>& container, float scale);

/// The list from which the player chooses an item for one equipment slot.
class SelectEquipManager : public Component {
 public:
  /// Runs once, when the list closes.
  static inline Action<> OnClose;

  /// Lists the stacks that have a free unit.
  void ShowListUserEquipment(const std::vector<Shared<UserEquip>>& stacks, int slot);
  /// The one handler of a choice. It gets the slot and the equipment id.
  void AddEventSelectEquip(Action<int, int> handler) { OnSelectEquip = std::move(handler); }
  void RemoveEventSelectEquip(const Action<int, int>& handler) { OnSelectEquip -= handler; }
  void OnClickClose();

 private:
  void onClickItem(int id);

  Ref<Node> transContainer, transEmpty;
  FIELDS(transContainer, transEmpty)
  OPERATIONS(OnClickClose)

  std::vector<Ref<Node>> listItem;
  int curType = 0;
  Action<int, int> OnSelectEquip;
};

}  // namespace vorn
