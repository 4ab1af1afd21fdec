#include "engine/ui/recycling_list.h"

#include <algorithm>

#include "engine/ui/scroll_view.h"

namespace vorn {

REGISTER_COMPONENT(CellView)
REGISTER_COMPONENT(RecyclingList)

Ref<ScrollView> RecyclingList::view() const { return GetComponent<ScrollView>(); }

int RecyclingList::axis() const { return view()->Horizontal() ? 0 : 1; }

float RecyclingList::hiddenLength() const {
  return std::max((view()->Content()->Size() - view()->Viewport()->Size())[axis()], 0.0f);
}

void RecyclingList::SetSource(const Ref<ListSource>& newSource) {
  source = newSource;
  ReloadData();
}

void RecyclingList::ReloadData(float scrollPosition) {
  recycleOutside(0, 0);
  starts = {0};
  const int count = source ? source->GetNumberOfCells(*this) : 0;
  for (int row = 0; row < count; ++row) starts.push_back(starts.back() + source->GetCellViewSize(*this, row) + gap);
  const float length = std::max(starts.back() - gap, 0.0f);
  if (axis() == 0) {
    view()->Content()->SetWidth(length);
  } else {
    view()->Content()->SetHeight(length);
  }
  scrollTo(scrollPosition);
}

void RecyclingList::JumpToDataIndex(int dataIndex) {
  const float hidden = hiddenLength();
  scrollTo(hidden > 0 ? starts[std::clamp(dataIndex, 0, rowCount())] / hidden : 0);
}

float RecyclingList::ScrollPosition() const {
  const Vec2 position = view()->NormalizedPosition();
  return axis() == 0 ? position.x : 1 - position.y;
}

void RecyclingList::scrollTo(float position) {
  if (axis() == 0) {
    view()->SetHorizontalPosition(position);
  } else {
    view()->SetVerticalPosition(1 - position);
  }
  showRowsInView();
}

Ref<CellView> RecyclingList::GetCellView(const Ref<Node>& cellTemplate) {
  const auto fits = [&](const Ref<CellView>& cell) { return cell && cell->madeFrom == cellTemplate; };
  Ref<CellView> cell;
  if (const auto found = std::find_if(spare.begin(), spare.end(), fits); found != spare.end()) {
    cell = *found;
    spare.erase(found);
  } else {
    cell = cellTemplate->Clone(view()->Content())->GetOrAdd<CellView>();
    cell->madeFrom = cellTemplate;
  }
  cell->SetActive(true);
  return cell;
}

Ref<CellView> RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
  const auto found = shown.find(dataIndex);
  return found == shown.end() ? nullptr : found->second;
}

void RecyclingList::showRowsInView() {
  if (!source || !ActiveInTree()) return;
  const float from = ScrollPosition() * hiddenLength();
  const float to = from + view()->Viewport()->Size()[axis()];
  const auto first = static_cast<int>(std::upper_bound(starts.begin() + 1, starts.end(), from) - starts.begin()) - 1;
  const auto last = static_cast<int>(std::lower_bound(starts.begin(), starts.end() - 1, to) - starts.begin());
  recycleOutside(first, last);
  for (int row = first; row < std::min(last, rowCount()); ++row) {
    if (!shown.contains(row)) showRow(row);
  }
}

void RecyclingList::showRow(int dataIndex) {
  shown[dataIndex] = nullptr;  // a source that throws is not asked again every frame
  const Ref<CellView> cell = source->GetCellView(*this, dataIndex, dataIndex);
  shown[dataIndex] = cell;
  cell->dataIndex = dataIndex;

  const int along = axis();
  const float length = starts[dataIndex + 1] - starts[dataIndex] - gap;
  Placement placement{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .scale = cell->GetNode()->Scale()};
  placement.anchorMin[along] = placement.anchorMax[along] = along == 0 ? 0 : 1;
  placement.position[along] = (starts[dataIndex] + length / 2) * (along == 0 ? 1 : -1);
  placement.sizeDelta[along] = length;
  cell->GetNode()->SetPlacement(placement);
  OnCellVisibilityChanged(cell);
}

void RecyclingList::recycleOutside(int first, int last) {
  for (const auto& [row, cell] : std::map(shown)) {
    if (row >= first && row < last) continue;
    shown.erase(row);
    if (!cell) continue;
    cell->SetActive(false);
    OnCellVisibilityChanged(cell);
    cell->dataIndex = -1;
    spare.push_back(cell);
  }
}

}  // namespace vorn
