#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

class EvolveSprite;
class Image;
class Sprite;
class Text;
class UserPet;
class WaysOfObtainingPanel;
struct EquipModel;

/// Describes one equipment type, with the buttons that its opener has given handlers for.
class TooltipEquipController : public BasicModule {
 public:
  /// With a pet, the set bonuses are those that are active on it. An unknown id opens nothing.
  void InitData(int id, const Shared<UserPet>& uPet, const std::string& note);
  void OnCloseTooltip();

  // Each shows its button. The handlers are forgotten when the tooltip is hidden.
  /// These two get the item's slot.
  void AddEventClickChange(const Action<int>& handler);
  void AddEventClickDisrobing(const Action<int>& handler);
  /// Gets the item's id.
  void AddEventClickSell(const Action<int>& handler);
  void RemoveAllAction();

  int getId() const { return idItem; }
  bool checkHaveButton() const;

 private:
  void OnDisable() override { RemoveAllAction(); }
  void showLines(const std::vector<std::string>& lines, const Ref<Node>& container) const;
  void showBonus(const Shared<UserPet>& pet);
  void setImage(const Sprite& picture);
  void OnClickDisrobing() { handOverSlot(ActionClickDisrobing); }
  void OnClickChange() { handOverSlot(ActionClickChange); }
  void handOverSlot(const Action<int>& handlers);
  void OnClickSell();
  void onSeeWayOfObtaining();

  Ref<Node> transMainTooltip, transStats, transBonus, transBonusLines, prefabTextRow;
  Ref<WaysOfObtainingPanel> transWayOfObtaining;
  Ref<Text> txtName, txtType, txtNote;
  Ref<Image> imgIcon;
  Ref<EvolveSprite> starRow;
  Ref<Node> btnDisrobing, btnSell, btnChange, btnSeeWayOfObtain;
  FIELDS(transMainTooltip, transStats, transBonus, transBonusLines, prefabTextRow, transWayOfObtaining, txtName,
         txtType, txtNote, imgIcon, starRow, btnDisrobing, btnSell, btnChange, btnSeeWayOfObtain)
  OPERATIONS(OnCloseTooltip, OnClickDisrobing, OnClickChange, OnClickSell, onSeeWayOfObtaining)

  int idItem = 0;
  Shared<EquipModel> equipMod;
  Action<int> ActionClickSell, ActionClickDisrobing, ActionClickChange;
  std::vector<std::string> listNameModule;
};

}  // namespace vorn
