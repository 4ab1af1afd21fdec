#pragma once

#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class EffectScaleClick;
class Text;
class TimerController;

/// One shield package on sale: its price and duration. A package in force is grey and ignores taps.
class LandWarShieldItem : public Component {
 public:
  Action<int> OnClick;

  void InitData(const JsonMap& data, bool isActive);
  void SetEnable(bool isActive);

  ClampedInt Price{}, Time{}, Id{};

 private:
  void OnCreate() override;
  void onTap();

  Ref<Text> txtPrice, txtDescription;
  Ref<EffectScaleClick> btnBuy;
  FIELDS(txtPrice, txtDescription, btnBuy)
};

/// The shield popup of the player's own land: the packages on sale and the protection left.
class LandWarPopupShield : public Component {
 public:
  Action<int> OnActiveShield;

  void OnShow(const JsonMap& dataShield, const JsonList& shieldPackage, int timeShield);
  void ClosePopup() { SetActive(false); }
  bool IsOpen() const { return GetNode()->ActiveSelf(); }

 private:
  void OnCreate() override;

  std::vector<Ref<LandWarShieldItem>> shieldItem;
  Ref<Node> goTimeShield;
  Ref<Text> txtTimeShield;
  Ref<Button> btnClose;
  FIELDS(shieldItem, goTimeShield, txtTimeShield, btnClose)

  Ref<TimerController> timer;
};

}  // namespace vorn
