#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Text;

/// The offer of a finished tower: three ways to start the climb again lower down, each with a gift, free or for gems.
class GiftResetTower : public Component {
 public:
  /// The parts of one option's button.
  struct ButtonGift {
    Ref<Button> Button;
    Ref<Node> TransformFree, TransformFee;
    Ref<Text> TxtCost, TxtFloorReset;
  };

  void InitData(const JsonMap& offer);
  /// `index` counts from 0.
  void OnShowGift_Editor(int index);
  void OnHideGift_Editor();
  /// `id` counts from 1.
  void OnGetGift_Editor(int id);

 private:
  void showOptions();
  void confirmReset(int id, int price);
  void onResetComplete(const std::string& result);

  Ref<Text> txtFloor;
  std::vector<Ref<Button>> buttonGifts;
  Ref<Node> transformReward, transformContainer, transformMask;
  FIELDS(txtFloor, buttonGifts, transformReward, transformContainer, transformMask)
  OPERATIONS(OnShowGift_Editor, OnHideGift_Editor, OnGetGift_Editor)

  std::vector<ButtonGift> buttonStructGifts;
  std::vector<JsonMap> listGifts;
  std::vector<ClampedInt> listPrices;
  int currentPrice = 0;
  std::string packageId;
};

}  // namespace vorn
