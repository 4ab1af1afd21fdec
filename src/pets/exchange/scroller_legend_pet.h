#pragma once

#include <vector>

#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class EffectScaleClick;
class ItemView;
class Text;

/// One pet that could fill a requirement of the legend exchange.
class PetLegendInfor : public Component {
 public:
  /// One that is in the slot already, or short of pieces, is greyed and cannot be tapped.
  void InitPetAvt(int id, bool isSelected, int require, const Action<int>& onChosen);

 private:
  Ref<ItemView> itemView;
  Ref<EffectScaleClick> effScaleClickPet;
  Ref<Text> txtAmount;
  Ref<Node> imgTick;
  FIELDS(itemView, effScaleClickPet, txtAmount, imgTick)
};

/// One row of them.
class CellViewLegendPetScroll : public CellView {
 public:
  std::vector<Ref<PetLegendInfor>> petLegendCellViews;

 private:
  FIELDS(petLegendCellViews)
};

/// The grid from which the player fills an open requirement.
class ScrollerLegendPet : public OptimizeScrollView {
 public:
  /// Gets the id of the pet that was tapped.
  Action<int> OnChosen;

  void UpdateDatePet(std::vector<int> candidates, int selectedId, int piecesNeeded);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<int> petIds;
  int idPetSelected = 0;
  int quanrequire = 0;
};

}  // namespace vorn
