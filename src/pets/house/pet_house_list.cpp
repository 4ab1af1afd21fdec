// The pets tab: which cards it shows, and in what order.

#include <algorithm>

#include "app/sound_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"
#include "engine/scene/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"
#include "pets/house/pet_house_scroller.h"
#include "pets/house/pet_readiness.h"

namespace vorn {
namespace {

using Entries = std::vector<Shared<UserPet>>;

constexpr int kRowHeight = 210;
constexpr float kTallScreenRatio = 0.64f;
constexpr float kSlowSeconds = 0.05f;

// A ratio of exactly 0.64 already gives five columns; anything below gives six.
int maxColumn() { return GameStatic::ScaleRatio >= kTallScreenRatio ? 5 : 6; }

/// Stands for a pet of which the player has never held a piece.
Shared<UserPet> placeholderOf(const PetModel& model) {
  // Serves the list only and is not added to the player's pets, so a lookup by id still finds
  // nothing.
  const Shared<UserPet> pet = MakeShared<UserPet>(model.Id, 0);
  pet->SetPowerValue(model.BasePower);
  return pet;
}

// Stable, so pets with equal keys stay in catalogue order and do not change places from one
// sorting to the next.
template <class Key>
void sortDescending(Entries& entries, Key keyOf) {
  std::stable_sort(entries.begin(), entries.end(),
                   [keyOf](const Shared<UserPet>& a, const Shared<UserPet>& b) { return keyOf(*a) > keyOf(*b); });
}

}  // namespace

// Carries on where onOpenTabPet stopped. The table is kept in the shared configuration, so later
// openings need no request.
void PetHouseController::onStarTable(const JsonMap& answer) {
  DataUpgradeConfig::StarConfig = answer.GetList(ServerKey::DATA);
  InitAllPet();
}

// Keeps the whole catalogue, from which each change of branch filters afresh. OnComplete is taken
// after showPets, when the list has been set up.
void PetHouseController::InitAllPet() {
  listPetModel = GameStatic::ConfigPetModel;
  showPets();
  OnComplete.Take()();
}

void PetHouseController::onChangeBranch(const std::string& branch) {
  if (TutorialState::CheckBlockByTutorial(1200, 1201, 1202, 2000, 3400, 3600) || branch == currChoseBranch) return;
  // Set before showPets, which reads the branch from here.
  currChoseBranch = branch;
  PlayButtonSound();
  showPets();
}

// Filters a copy, so that listPetModel stays whole for the next branch. An empty branch keeps
// every pet.
std::vector<Shared<PetModel>> PetHouseController::getListPetModelByBranch(const std::string& branch) const {
  std::vector<Shared<PetModel>> models = listPetModel;
  if (!branch.empty()) std::erase_if(models, [&](const Shared<PetModel>& model) { return model->Branch != branch; });
  return models;
}

void PetHouseController::showPets() {
  // Comes first because filling a card asks whether its pet is in the line-up.
  listPetCheckNotify = PetReadiness::getListPetInLineUp();
  const auto sort = [this] { SortListModelPet(getListPetModelByBranch(currChoseBranch)); };
  // The sorting itself runs inside this call; it is not only a measurement, and the list is stale
  // without it.
  PerfomanceHelper::CheckPerformance("SortListModelPet", sort, currChoseBranch, kSlowSeconds);
  transListPet->SetActive(!activeNewScroll);
  optimizeScrollView->SetActive(activeNewScroll);
  if (activeNewScroll) return initItemNew();
  const auto build = [this] { ShowListALLPetInGame(); };
  PerfomanceHelper::CheckPerformance("ShowListALLPetInGame", build, currChoseBranch, kSlowSeconds);
}

// Puts pets that can be combined first, by rarity, then the owned ones, then the rest, both by
// priority. Models whose CanOwned is not 1 are left out altogether. A record that is not owned and
// lacks pieces goes to the rest, along with the placeholders.
void PetHouseController::SortListModelPet(const std::vector<Shared<PetModel>>& models) {
  Entries combinable, owned, rest;
  for (const Shared<PetModel>& model : models) {
    if (model->CanOwned != 1) continue;
    const Shared<UserPet> pet = GameUtilities::GetUserPetById(model->Id);
    if (!pet) {
      rest.push_back(placeholderOf(*model));
    } else if (pet->Stat == 1) {
      owned.push_back(pet);
    } else {
      (PetReadiness::CanCombine(*pet) ? combinable : rest).push_back(pet);
    }
  }
  const auto priority = [](const UserPet& pet) { return pet.PrioritizeValue(); };
  sortDescending(combinable, [](const UserPet& pet) { return pet.PetMod->TypeRarity; });
  sortDescending(owned, priority);
  sortDescending(rest, priority);

  listPetSorted = std::move(combinable);
  // Copied rather than moved from, as the size of owned is still needed for the text below.
  listPetSorted.insert(listPetSorted.end(), owned.begin(), owned.end());
  listPetSorted.insert(listPetSorted.end(), rest.begin(), rest.end());
  // Counts the chosen branch only: 2 to combine, 12 owned and 6 others give "12/20".
  txtQuanPet->SetText(fmt::format("{}/{}", owned.size(), listPetSorted.size()));
}

void PetHouseController::initItemNew() {
  optimizeScrollView->SetData(listPetSorted, maxColumn());
  optimizeScrollView->InitData(prefabRow, kRowHeight);
  optimizeScrollView->Reload();
}

// The pool only grows. With 30 cards made and 12 pets to show, the first 12 are filled again and
// the other 18 hidden, ready for a longer list.
void PetHouseController::ShowListALLPetInGame() {
  gridlayoutGroup->SetColumns(maxColumn());
  while (poolPetFrames.size() < listPetSorted.size()) {
    poolPetFrames.push_back(prefabCard->Clone(transContentContainer)->Get<PetHouseItem>());
  }
  listPetFrame.assign(poolPetFrames.begin(), poolPetFrames.begin() + std::ssize(listPetSorted));
  for (size_t index = 0; index < poolPetFrames.size(); ++index) {
    const bool shown = index < listPetSorted.size();
    poolPetFrames[index]->SetActive(shown);
    if (shown) poolPetFrames[index]->InitData(listPetSorted[index]);
  }
  scrollRectPet->SetVerticalPosition(1);
}

// Searches the cards in use, not the whole pool, whose hidden cards still carry the id of their
// last pet. The result is empty if the pet has no card there, so callers must check it.
Ref<PetHouseItem> PetHouseController::GetSelectPetFrameById(int petId) const {
  for (const Ref<PetHouseItem>& card : activeNewScroll ? optimizeScrollView->CardsOfFirstRow() : listPetFrame) {
    if (card->petId == petId) return card;
  }
  return {};
}

// Redraws without sorting, so a pet keeps its place even if its priority has changed. In the grid,
// ids without a card or a record are skipped.
void PetHouseController::UpdateFramePetByID(const std::vector<int>& ids) {
  if (ids.empty()) return;
  if (activeNewScroll) return optimizeScrollView->Reload();
  listPetCheckNotify = PetReadiness::getListPetInLineUp();
  for (const int id : ids) {
    const Ref<PetHouseItem> card = GetSelectPetFrameById(id);
    const Shared<UserPet> pet = GameUtilities::GetUserPetById(id);
    if (!card || !pet) continue;
    card->RefreshUIFrame();
    checkNotifyPetHouseItem(*card, *pet);
  }
}

int PetHouseController::neighbourOf(int petId, int direction) const {
  if (listPetSorted.empty()) return petId;
  const auto found = std::find_if(listPetSorted.begin(), listPetSorted.end(),
                                  [petId](const Shared<UserPet>& pet) { return pet->Id == petId; });
  // A pet that the current branch leaves out has no place in the list: next gives the first pet,
  // previous the last.
  if (found == listPetSorted.end()) return (direction > 0 ? listPetSorted.front() : listPetSorted.back())->Id;
  const auto count = std::ssize(listPetSorted);
  // The count is added because % keeps the sign of a negative number. With five pets, going back
  // from index 0 gives (0 - 1 + 5) % 5 = 4, and going on from 4 gives (4 + 1 + 5) % 5 = 0.
  return listPetSorted[(found - listPetSorted.begin() + direction + count) % count]->Id;
}

}  // namespace vorn
