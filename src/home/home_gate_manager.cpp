/*
 * Shows one of four card groups at a time and fills it from a list of gates, either with freshly
 * cloned cards or with the cards that already stand in the group, matched by module name.
 */
#include "home/home_gate_manager.h"

#include "boot/prefabs_helper.h"
#include "core/utilities/scene.h"
#include "home/home_gate_item.h"

namespace vorn {

REGISTER_COMPONENT(HomeGateManager)

void HomeGateManager::InitData(const std::vector<DataGate>& gates) {
  GameUtilities::ClearTransform(transformContainer);
  showGroup(transformContainer);
  for (const DataGate& gate : gates)
    PrefabsHelper::CloneGameObject(prefabHomeGateItem, transformContainer)->InitData(gate);
}

void HomeGateManager::fillGroup(const Ref<Node>& group, const std::vector<DataGate>& gates) {
  showGroup(group);
  for (const DataGate& gate : gates) {
    for (const Ref<HomeGateItem>& card : group->GetAllInChildren<HomeGateItem>(true)) {
      if (card->Module != gate.Data.GetString("module")) continue;
      card->InitData(gate);
      // Only the first card with a matching module takes the gate, even if the group holds two of
      // that name.
      break;
    }
  }
}

void HomeGateManager::showGroup(const Ref<Node>& group) {
  for (const Ref<Node>& each :
       {transformContainer, transformContainerArena, transformContainerWheel, transformContainerMysteryLand}) {
    // The comparison also turns the other three groups off, so a group left from an earlier
    // opening does not stay visible.
    each->SetActive(each == group);
  }
  SetActive(true);
  AddActionBack(Bind(this, &HomeGateManager::HidePopup));
}

void HomeGateManager::HidePopup() {
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
