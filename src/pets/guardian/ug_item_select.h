#pragma once

#include "engine/base/action.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class Text;
struct UserGuardian;

/// One guardian in the pet house's list.
class UGItemSelect : public Component {
 public:
  /// Redraws the card from the player's record.
  void InitData();

  int Id = 0;
  bool HaveGuardian = false;
  /// Both are given the guardian's id.
  Action<int> OnSelect, OnSummonGuardian;
  /// Fires with true whenever a redraw finds an affordable upgrade.
  Action<bool> OnNotifyUpgrade;

 private:
  void showGUIHave();
  void showPieces();
  void checkNotifyUpgrade();
  void onSelect();
  void onClickSummon();

  Ref<Image> imageGuardian, imageGuardianFrame;
  Ref<Button> btnSummon;
  Ref<Text> txtName, txtQuantity;
  Ref<Node> transEffect, transNotify;
  FIELDS(imageGuardian, imageGuardianFrame, btnSummon, txtName, txtQuantity, transNotify)
  OPTIONAL_FIELDS(transEffect)
  OPERATIONS(onSelect, onClickSummon)

  Shared<UserGuardian> uGuardian;
  bool canSummon = false;
};

}  // namespace vorn
