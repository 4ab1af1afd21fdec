#pragma once

#include <vector>

#include "app/basic_module.h"
#include "home/data_gate.h"

namespace vorn {

class HomeGateItem;

/// The popup in which a building offers its modes side by side.
class HomeGateManager : public BasicModule {
 public:
  /// Makes a card for each gate.
  void InitData(const std::vector<DataGate>& gates);
  // These fill the template's own cards, and skip a gate that has none.
  void InitDataArenaGate(const std::vector<DataGate>& gates) { fillGroup(transformContainerArena, gates); }
  void InitDataWheelGate(const std::vector<DataGate>& gates) { fillGroup(transformContainerWheel, gates); }
  void InitDataMysteryLand(const std::vector<DataGate>& gates) { fillGroup(transformContainerMysteryLand, gates); }

  void HidePopup();
  void HidePopup_Editor() { HidePopup(); }

 private:
  void showGroup(const Ref<Node>& group);
  void fillGroup(const Ref<Node>& group, const std::vector<DataGate>& gates);

  Ref<Node> transformContainer, transformContainerArena, transformContainerWheel, transformContainerMysteryLand;
  Ref<HomeGateItem> prefabHomeGateItem;
  FIELDS(transformContainer, transformContainerArena, transformContainerWheel, transformContainerMysteryLand,
         prefabHomeGateItem)
  OPERATIONS(HidePopup_Editor)
};

}  // namespace vorn
