/*
 * Fills a list of borrowed pet tiles for one piece requirement and reports the player's choice
 * through callbacks. ShowListPiece stores the requirement and the current choice, then builds a
 * tile for each candidate. A click on a qualifying tile toggles the choice and closes the panel
 * once a pet is chosen. An owned pet that lacks stars may get a shortcut, which closes the panel
 * and passes its id to OnGoToAwaken.
 */
#include "pets/awaken/select_multi_pet_manager.h"

#include "app/sound_controller.h"
#include "core/config/pet_model.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/awaken/pet_item_awaken.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {

REGISTER_COMPONENT(SelectMultiPetManager)

namespace {

constexpr float kClosedScale = 0.7f;
constexpr float kZoomSeconds = 0.3f;

}  // namespace

// need and selectedId are set before the loops because addTile reads both. Only qualifying tiles
// get the click handler, so the others can't be chosen.
void SelectMultiPetManager::ShowListPiece(const Candidates& candidates, int chosenId, const MaterialNeed& asked) {
  need = asked;
  selectedId = chosenId;
  PetItemAwaken::GiveBack(listItem);
  transMainUIHub->SetActive(true);
  transMainUIHub->RunZoomEffect(kClosedScale, 1, kZoomSeconds);
  transNotHavePetSelect->SetActive(candidates.qualifying.empty());
  transContainer->Parent()->SetAnchoredPosition({});
  for (const PetData& pet : candidates.qualifying) {
    addTile(pet, transContainer)->AddEventClickItem(Bind(this, &SelectMultiPetManager::onSelectPetItemCallBack));
  }
  for (const PetData& pet : candidates.others) addTile(pet, transContainerPetIneligible);
  OnComplete();
}

Ref<PetItemAwaken> SelectMultiPetManager::addTile(const PetData& pet, const Ref<Node>& container) {
  const Ref<PetItemAwaken> tile = listItem.emplace_back(PetItemAwaken::Borrow(container));
  const bool hasStars = pet.Star() >= need.star;
  tile->InitData(pet, pet.Piece(), hasStars);
  tile->SetTypePiece(GetNode()->GetInParent<AwakenPetManager>()->PieceIcon(pet.PetModel_->Type));
  tile->OnVisibleButtonSelected(tile->petId == selectedId);
  tile->ShowNotify(hasStars && pet.Piece() >= need.quantity);
  if (!pet.Owned()) {
    tile->ShowNotOwned();
  } else if (!hasStars) {
    offerShortcut(tile);
  }
  return tile;
}

void SelectMultiPetManager::offerShortcut(const Ref<PetItemAwaken>& tile) {
  AwakenReadiness readiness;
  // Turns the mark back on that addTile left off for missing stars.
  readiness.OnPayable = [tile, needed = need.quantity](int piecesLeft) {
    if (piecesLeft >= needed) tile->ShowNotify(true);
  };
  if (readiness.CheckNotifyPetItem(tile->petId, /*descend=*/true)) {
    tile->AddEventGoAwaken(Bind(this, &SelectMultiPetManager::gotoAwaken));
  }
}

void SelectMultiPetManager::onSelectPetItemCallBack(int id) {
  // With 7 chosen, a click on 7 gives 0 and leaves the panel open; a click on 9 gives 9 and closes
  // it.
  selectedId = id == selectedId ? 0 : id;
  for (const Ref<PetItemAwaken>& tile : listItem) tile->OnVisibleButtonSelected(tile->petId == selectedId);
  OnSelectPet(selectedId);
  if (selectedId != 0) CallClose();
  PlayButtonSound();
}

// Closes first, so OnHide runs before OnGoToAwaken.
void SelectMultiPetManager::gotoAwaken(int id) {
  OnClickClose();
  OnGoToAwaken(id);
}

void SelectMultiPetManager::CallClose() {
  PetItemAwaken::GiveBack(listItem);
  transMainUIHub->SetActive(false);
  OnHide();
}

void SelectMultiPetManager::OnClickClose() {
  CallClose();
  PlayButtonSound();
}

}  // namespace vorn
