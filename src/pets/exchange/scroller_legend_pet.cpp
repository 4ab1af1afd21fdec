/*
 * Fills a recycled grid of pets from which one is picked for a requirement. UpdateDatePet stores
 * the candidates and reloads the list, GetCellView then deals them out to the cells of a row, and
 * a tap on a cell comes back through OnChosen.
 */
#include "pets/exchange/scroller_legend_pet.h"

#include "core/constants/gift_key.h"
#include "engine/ui/text.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "ui/rewards/item_view.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(PetLegendInfor)
REGISTER_COMPONENT(CellViewLegendPetScroll)
REGISTER_COMPONENT(ScrollerLegendPet)

namespace {

// Must equal the number of cells in the row prefab: with fewer cells there some pets would be
// skipped, with more some would show twice.
constexpr int kCellsPerRow = 5;
constexpr int kRowHeight = 105;

}  // namespace

void PetLegendInfor::InitPetAvt(int id, bool isSelected, int require, const Action<int>& onChosen) {
  itemView->InitItem(GiftKey::PIECE, {{std::to_string(id), 0}});
  imgTick->SetActive(isSelected);
  txtAmount->SetText(fmt::format("{}/{}", PiecesOf(id), require));
  // With 50 required, a pet with 49 pieces reads 49/50 and stays grey.
  effScaleClickPet->AllowPointer = !isSelected && PiecesOf(id) >= require;
  // The cell keeps its own copy of the action, so a later change of OnChosen reaches it only when
  // the row is filled again.
  effScaleClickPet->HandleClick = [onChosen, id] { onChosen(id); };
  if (effScaleClickPet->AllowPointer) {
    GameExtension::ToNormal(itemView->GetNode());
  } else {
    GameExtension::ToGrey(itemView->GetNode());
  }
}

void ScrollerLegendPet::UpdateDatePet(std::vector<int> candidates, int selectedId, int piecesNeeded) {
  petIds = std::move(candidates);
  idPetSelected = selectedId;
  quanrequire = piecesNeeded;
  count = rowsFor(static_cast<int>(petIds.size()), kCellsPerRow);
  InitData(prefabCell, kRowHeight);
  Scroller->ReloadData();
}

Ref<CellView> ScrollerLegendPet::GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) {
  const Ref<CellViewLegendPetScroll> row = takeCell(dataIndex)->GetComponent<CellViewLegendPetScroll>();
  // Row 2 starts at pet 10; with 12 pets its first two cells are filled and the other three
  // hidden.
  size_t next = dataIndex * kCellsPerRow;
  for (const Ref<PetLegendInfor>& cell : row->petLegendCellViews) {
    cell->SetActive(next < petIds.size());
    if (next < petIds.size()) cell->InitPetAvt(petIds[next], petIds[next] == idPetSelected, quanrequire, OnChosen);
    ++next;
  }
  return row;
}

}  // namespace vorn
