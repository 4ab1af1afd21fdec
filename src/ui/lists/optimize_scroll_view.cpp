#include "ui/lists/optimize_scroll_view.h"

#include <stdexcept>

namespace vorn {

REGISTER_COMPONENT(OptimizeScrollView)

void OptimizeScrollView::OnCreate() { Scroller = GetComponent<RecyclingList>(); }

void OptimizeScrollView::OnFirstFrame() {
  if (!isSource) becomeSource();
}

// Does not wait for the first frame, so that the screen can reload and scroll the list at once.
void OptimizeScrollView::InitData(const Ref<Node>& cellTemplate, int rowSize) {
  prefabCell = cellTemplate;
  sizeRow = rowSize;
  if (!isSource) becomeSource();
}

void OptimizeScrollView::becomeSource() {
  isSource = true;
  Scroller = GetComponent<RecyclingList>();
  Scroller->SetSource(this);
}

Ref<CellView> OptimizeScrollView::GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) {
  throw std::logic_error("must override");
}

Ref<CellView> OptimizeScrollView::takeCell(int dataIndex) {
  const Ref<CellView> cell = Scroller->GetCellView(prefabCell);
  cell->GetNode()->SetName("Cell " + std::to_string(dataIndex));
  return cell;
}

}  // namespace vorn
