#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/base/shared.h"

namespace vorn {

class SelectEquipManager;
class UserPet;

/// The pet detail's equipment tab: six slots, numbered from 1. Wearing waits for the server; taking off shows at once,
/// and is undone when the server refuses it.
class EquipmentManager : public BasicModule {
 public:
  /// Runs once, a moment after the next confirmed wear.
  static inline Action<> OnActionAutoWear;
  static void DisposeEvent() { OnActionAutoWear.Clear(); }

  void OnActiveTab();

 private:
  struct SlotItem {
    int slot;
    int id;
  };

  void OnDisable() override;
  static Shared<UserPet> petUser();
  Ref<Node> partOf(int slot, const char* name) const;
  void putOn(int slot, int id);
  void takeOff(int slot);
  void showCell(int slot, int id);
  void removeCell(int id);
  void onClickWornItem(int id);
  void showDots();
  void showChange(bool isEffect);

  void OnClickWearWeapon(int slot);
  void onChangeEquip(int slot);
  void onListClosed();
  void OnSelectItemEquipComplete(int slot, int id);
  void OnClickAutoWear();
  void sendWear();
  void CallApiWearEquipComplete(const std::string& result);
  static void passTutorialStep();

  void OnClickDisrobing(int slot);
  void OnClickQuickDisrobing();
  void disrobe(int slotOrAll);
  void CallApiRemoveEquipComplete(const std::vector<SlotItem>& removed, const std::string& result);

  /// Each has the children "itemContainer", "notify", "effect" and "imgPlus".
  std::vector<Ref<Node>> slots;
  Ref<Node> transNotifyQuickWear;
  Ref<SelectEquipManager> oSelectEquip;
  FIELDS(slots, transNotifyQuickWear, oSelectEquip)
  OPERATIONS(OnClickWearWeapon, OnClickAutoWear, OnClickQuickDisrobing)

  /// The worn cells, by equipment id.
  std::map<int, Ref<Node>> listItemWearing;
  /// What the wear request that is under way asks for.
  std::vector<SlotItem> dicWear;
  bool canWear = true;
};

}  // namespace vorn
