#pragma once

#include "core/clamped.h"
#include "home/home_gate_item.h"

namespace vorn {

class ItemView;

/// A wheel's card, which also counts the player's coins for it and sells more for gems.
class HomeGateWheelItem : public HomeGateItem {
 public:
  void InitData(const DataGate& gate) override;
  void UpdateUIInfoUser();

 private:
  void onClickPlus();
  void buy(int quantity);
  void onBought(const JsonMap& data);

  Ref<ItemView> itemView;
  Ref<Text> txtQuantity;
  Ref<EffectScaleClick> btnClickPlus;
  FIELDS(itemView, txtQuantity, btnClickPlus)

  ClampedInt priceWheel{-1};  // gems for a coin, once the server has said
};

}  // namespace vorn
