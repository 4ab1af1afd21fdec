#pragma once

#include <vector>

#include "engine/base/shared.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class PetHouseItem;
class UserPet;

/// One row of the pet house's cards.
class PetHouseCellView : public CellView {
 public:
  void SetData(const std::vector<Shared<UserPet>>& data, int startingIndex, int maxCol);
  /// Spaces the cards so that a full row spans the width.
  void Spread(float width, int maxCol);

  std::vector<Ref<PetHouseItem>> petHouseItems;

 private:
  FIELDS(petHouseItems)
};

/// The pet house's recycled list.
class PetHouseScroller : public OptimizeScrollView {
 public:
  using OptimizeScrollView::SetData;
  void SetData(std::vector<Shared<UserPet>> entries, int columns);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;
  /// Back to the first row, with every card filled anew. Does nothing before the list has been shown.
  void Reload();
  /// Empty while that row is out of view.
  std::vector<Ref<PetHouseItem>> CardsOfFirstRow() const;

 private:
  std::vector<Shared<UserPet>> listData;
  int MAX_COL = 1;
};

}  // namespace vorn
