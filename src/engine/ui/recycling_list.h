#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class RecyclingList;
class ScrollView;

/// The component on the root of a recycling list's row template.
class CellView : public Component {
 public:
  /// The row that it shows; -1 while it waits to be reused.
  int DataIndex() const { return dataIndex; }

 private:
  friend class RecyclingList;

  int dataIndex = -1;
  Ref<Node> madeFrom;
};

/// What a recycling list asks about its rows.
class ListSource : public Component {
 public:
  virtual int GetNumberOfCells(RecyclingList& scroller) = 0;
  /// Along the scrolling axis.
  virtual float GetCellViewSize(RecyclingList& scroller, int dataIndex) = 0;
  /// Takes a cell with `scroller.GetCellView` and fills it. The list does not loop, so the two indexes are equal.
  virtual Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) = 0;
};

/// Fills the scroll view on the same node with rows, of which only those in view exist; the rest are reused. Each row
/// is given its length, and the content's whole breadth.
class RecyclingList : public Component {
 public:
  /// Fires after a row has come into view (its cell is active) or left it (inactive).
  Action<Ref<CellView>> OnCellVisibilityChanged;

  /// Also reloads.
  void SetSource(const Ref<ListSource>& newSource);
  /// Asks the source anew and scrolls to a position from 0, the start, to 1, the end.
  void ReloadData(float scrollPosition = 0);
  /// Brings a row to the start of the view, or as near as the list's end allows.
  void JumpToDataIndex(int dataIndex);
  /// From 0, the start, to 1, the end.
  float ScrollPosition() const;

  /// For the source: an unused cell of that template, or a new one.
  Ref<CellView> GetCellView(const Ref<Node>& cellTemplate);
  /// Empty while that row is out of view.
  Ref<CellView> GetCellViewAtDataIndex(int dataIndex) const;

 private:
  void LateUpdate() override { showRowsInView(); }
  Ref<ScrollView> view() const;
  int axis() const;
  int rowCount() const { return static_cast<int>(starts.size()) - 1; }
  float hiddenLength() const;
  void scrollTo(float position);
  void showRowsInView();
  void showRow(int dataIndex);
  void recycleOutside(int first, int last);

  float gap = 0;
  FIELDS(gap)

  Ref<ListSource> source;
  std::vector<float> starts{0};  // of each row, and of one more
  std::map<int, Ref<CellView>> shown;
  std::vector<Ref<CellView>> spare;
};

}  // namespace vorn
