#pragma once

#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace vorn {

class Button;
class EffectScaleClick;
class Text;
class TimerController;

/// A land's warehouse: the four resources that its claims have brought in, and the time until they can be cashed out.
/// Its picture, chosen by that time, fills up as the cash-out comes nearer.
class LandWarWareHouse : public Component {
 public:
  static inline Action<const Ref<LandWarWareHouse>&> OnShowPopup;

  /// Takes a warehouse record.
  void InitData(const JsonMap& dataWareHouse);
  /// The picture's index for that many seconds left: 4 under an hour, 0 from nineteen hours.
  static int PictureIndex(int secondsLeft);

  ClampedInt GoldCapacity{}, ElixirCapacity{}, EvoStoneCapacity{}, GemSoulCapacity{};
  ClampedInt TimeCashout{};
  Sprite ImgWareHouse;

 private:
  void OnCreate() override;

  std::vector<Sprite> listWareHouse;
  Ref<Image> imgWareHouse;
  Ref<EffectScaleClick> btnWareHouse;
  FIELDS(listWareHouse, imgWareHouse, btnWareHouse)

  Ref<TimerController> timer;
};

/// The warehouse's popup: what it holds, and the cash-out button or the time until it is offered.
class LandWarPopupWareHouse : public Component {
 public:
  Action<> OnCashout;

  void OnShow(const Ref<LandWarWareHouse>& data, bool isMyLand);
  void ClosePopup() { SetActive(false); }
  bool IsOpen() const { return GetNode()->ActiveSelf(); }

 private:
  void OnCreate() override;
  void showCashout(bool open);

  /// Gold, elixir, evolve stones and gem soul.
  std::vector<Ref<Text>> txtAmounts;
  Ref<Image> imgWareHouse;
  Ref<Node> goButtonBox, goWaiting;
  Ref<Button> btnCashout, btnClose;
  Ref<Text> txtTimeWaiting;
  FIELDS(txtAmounts, imgWareHouse, goButtonBox, goWaiting, btnCashout, btnClose, txtTimeWaiting)

  Ref<TimerController> timer;
};

}  // namespace vorn
