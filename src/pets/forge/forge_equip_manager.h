#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

class Button;
class Camera;
class EquipItemController;
class PoolForgeEquipController;
class Text;
class TextInput;
class Toggle;
struct EquipModel;

/// The forge, where three spare pieces of equipment and some gold become one of the next grade.
class ForgeEquipManager : public BasicModule {
 public:
  // Each runs once: when the screen has opened, when it closes, and after the next successful forge.
  static inline Action<> OnComplete, OnClose, OnForgeComplete;

  static void DisposeEvent();

  void InitData();
  /// Shows the equipment of a slot, from 1 to 6.
  void OnClickTabVuKhi(int type);
  void OnClickBtnPlus() { stepQuantity(1); }
  void OnClickBtnMinus() { stepQuantity(-1); }
  void OnClickMergeEquip();
  void OnClickBtnHome();
  void OnClickButtonHelp();

  Ref<Node> TransformMerge() const;
  /// Empty on an overlay canvas, whose positions are screen pixels already.
  Ref<Camera> ModuleCamera() const;

 private:
  void OnCreate() override;
  Ref<EquipItemController> takeCard(const Ref<Node>& parent, int equipId, float scale, const Action<int>& onTap);
  void returnCards(std::vector<Ref<EquipItemController>>& cards);
  void getListEquipCanMerge();
  void showAlerts();
  void ShowListAllEquipment();
  void onClickEquipItemCallBack(int idEquip);
  void updateProgress();
  int autoGetMaxQuantity() const;
  void showQuantity(int value);
  void stepQuantity(int step);
  void OnInputQuantityValueChanged(const std::string& text);
  void OnMergeEquipPetComplete(const std::string& result);
  void applyForge(const JsonMap& data);

  Ref<PoolForgeEquipController> pool;
  Ref<Node> transContainer, transMainUI, transTargetEquip, transEffect;
  std::vector<Ref<Node>> listTransMaterialEquip, listTransAlert;
  std::vector<Ref<Text>> listTextMaterialEquip;
  std::vector<Ref<Toggle>> listTogTab;
  Ref<Button> btnForge;
  Ref<Text> txtGold;
  Ref<TextInput> txtInputQuantity;
  FIELDS(pool, transContainer, transMainUI, transTargetEquip, transEffect, listTransMaterialEquip, listTransAlert,
         listTextMaterialEquip, listTogTab, btnForge, txtGold, txtInputQuantity)
  OPERATIONS(OnClickTabVuKhi, OnClickBtnPlus, OnClickBtnMinus)

  int curType = 1;
  /// By type, what can be forged now.
  std::map<int, std::set<int>> dicEquipCanMerge;
  std::vector<Ref<EquipItemController>> listItem;
  /// The three materials, and then the target.
  std::vector<Ref<EquipItemController>> recipeCards;
  Shared<EquipModel> curEquipMod;
  int curMaterialID = 0;
  int quantity = 1;
  int maxValue = 1;
  bool enoughMoney = false;
  bool enoughMaterial = false;
  bool isMerge = false;
  float menuItemPosX = 0;
};

}  // namespace vorn
