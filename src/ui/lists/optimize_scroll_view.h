#pragma once

#include "engine/ui/recycling_list.h"

namespace vorn {

/// Base of a long list with rows of one size; it stands on a `RecycledList`. A subclass has a `SetData` that sets
/// `count`, and fills a row in `GetCellView`. The screen calls `InitData`, `SetData`, then `Scroller->ReloadData()`.
class OptimizeScrollView : public ListSource {
 public:
  void InitData(const Ref<Node>& cellTemplate, int rowSize);

  int GetNumberOfCells(RecyclingList& scroller) override { return count; }
  float GetCellViewSize(RecyclingList& scroller, int dataIndex) override { return static_cast<float>(sizeRow); }
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;
  virtual void SetData() {}

  Ref<RecyclingList> Scroller;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  /// A new or reused cell, named for its row.
  Ref<CellView> takeCell(int dataIndex);
  static int rowsFor(int entries, int columns) { return (entries + columns - 1) / columns; }

  Ref<Node> prefabCell;
  int sizeRow = 0;
  int count = 0;
  OPTIONAL_FIELDS(prefabCell, sizeRow)

 private:
  void becomeSource();

  bool isSource = false;
};

}  // namespace vorn
