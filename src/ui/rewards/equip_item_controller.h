#pragma once

#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class Text;
struct EquipModel;

/// One equipment cell: icon, stars, quantity and alert mark.
class EquipItemController : public Component {
 public:
  /// A quantity of 0 shows no number. Leaves the cell not clickable.
  void InitData(int id, int count);
  /// Makes the cell clickable. The one handler is given the equipment id.
  void AddEventClickItem(Action<int> handler);
  void RemoveEventClickItem(const Action<int>& handler) { OnClickItemAction -= handler; }
  void SetVisibleAlertPoint(bool visible, const Sprite& sprite = {});
  void OnClickItem();

  int idItem = 0;
  int quantity = 0;
  Shared<EquipModel> equipMod;
  Action<int> OnClickItemAction;
  Ref<Image> imgIcon;
  Ref<Text> txtQuantity;
  Ref<Button> btnSelect;

 private:
  void OnCreate() override;
  void showIcon(const Sprite& picture);

  Ref<Node> transStar, transAlert;
  FIELDS(imgIcon, transStar, txtQuantity, transAlert, btnSelect)

  bool isCanClick = false;
};

}  // namespace vorn
