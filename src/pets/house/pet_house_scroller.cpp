/*
 * Feeds a recycled list whose rows can hold several pet cards. The scroller keeps the pets as one
 * flat list with a column count. When the list asks for a row, the scroller passes that row the
 * index of its first pet, and the row fills or hides its cards and spreads them over the
 * scroller's width.
 */
#include "pets/house/pet_house_scroller.h"

#include <algorithm>

#include "engine/scene/layout.h"
#include "pets/house/pet_house_item.h"

namespace vorn {

REGISTER_COMPONENT(PetHouseCellView)
REGISTER_COMPONENT(PetHouseScroller)

void PetHouseCellView::SetData(const std::vector<Shared<UserPet>>& data, int startingIndex, int maxCol) {
  for (int column = 0; column < std::ssize(petHouseItems); ++column) {
    // Rows are reused, so cards must be switched off as well as on. With 10 pets in 4 columns, row
    // 2 starts at index 8 and shows two cards.
    const bool shown = column < maxCol && startingIndex + column < std::ssize(data);
    petHouseItems[column]->SetActive(shown);
    if (shown) petHouseItems[column]->InitData(data[startingIndex + column]);
  }
}

void PetHouseCellView::Spread(float width, int maxCol) {
  const Ref<LayoutGroup> layout = GetComponent<LayoutGroup>();
  const float cards = petHouseItems.front()->GetNode()->Size().x * static_cast<float>(maxCol);
  const float spare = width - layout->Padding().left - layout->Padding().right - cards;
  // There is one gap fewer than there are columns, and the max keeps a single column from dividing
  // by zero.
  layout->SetGap({spare / static_cast<float>(std::max(maxCol - 1, 1)), 0});
}

void PetHouseScroller::SetData(std::vector<Shared<UserPet>> entries, int columns) {
  listData = std::move(entries);
  MAX_COL = columns;
  count = rowsFor(static_cast<int>(listData.size()), columns);
}

Ref<CellView> PetHouseScroller::GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) {
  const Ref<PetHouseCellView> row = takeCell(dataIndex)->GetComponent<PetHouseCellView>();
  row->SetData(listData, dataIndex * std::min(static_cast<int>(row->petHouseItems.size()), MAX_COL), MAX_COL);
  row->Spread(GetNode()->Size().x, MAX_COL);
  return row;
}

void PetHouseScroller::Reload() {
  if (Scroller) Scroller->ReloadData();
}

std::vector<Ref<PetHouseItem>> PetHouseScroller::CardsOfFirstRow() const {
  const Ref<CellView> row = Scroller ? Scroller->GetCellViewAtDataIndex(0) : nullptr;
  if (!row) return {};
  std::vector<Ref<PetHouseItem>> cards = row->GetComponent<PetHouseCellView>()->petHouseItems;
  // Filters a copy, so the row itself keeps its hidden cards.
  std::erase_if(cards, [](const Ref<PetHouseItem>& card) { return !card->ActiveSelf(); });
  return cards;
}

}  // namespace vorn
