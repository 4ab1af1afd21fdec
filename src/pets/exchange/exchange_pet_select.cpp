/*
 * Fills a panel with pet cards and reports the id of the one that is clicked. OnShow keeps the
 * caller's list, and showListPet rebuilds the cards from it at each change of filter, so the list
 * itself is never narrowed. The receiver must set OnSelectPet, which stays in place until another
 * tab replaces it.
 */
#include "pets/exchange/exchange_pet_select.h"

#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/player/user_pet.h"
#include "core/utilities/assets.h"
#include "core/utilities/elements.h"
#include "core/utilities/scene.h"
#include "engine/ui/image.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ExchangePetSelect)

void ExchangePetSelect::OnShow(std::vector<Shared<UserPet>> listPet, bool markWhenEmpty) {
  listPetUser = std::move(listPet);
  marksEmptyList = markWhenEmpty;
  SetActive(true);
  hideBranchChooser();
  showListPet(PetBranch::NONE);
}

void ExchangePetSelect::showListPet(const std::string& branch) {
  imgBranchFilter->SetSprite(branch.empty() ? iconAllBranches : GameUtilities::GetSpriteBranch(branch));
  GameUtilities::ClearTransform(transContainerIconPet);
  for (const Shared<UserPet>& pet : listPetUser) {
    // A pet without PetMod has no element to compare, so it shows up only while no filter is set.
    if (branch.empty() || (pet->PetMod && pet->PetMod->Branch == branch)) addItem(*pet);
  }
  // Counting the cards covers both an empty list and a filter that matches nothing.
  transPetEmpty->SetActive(marksEmptyList && transContainerIconPet->ChildCount() == 0);
}

void ExchangePetSelect::addItem(const UserPet& pet) {
  const Ref<GeneralItem> item = GiftManager::Instance().GetGeneralItem(transContainerIconPet)->Get<GeneralItem>();
  item->InitData(GiftKey::PIECE, pet.IdToDictionary(), pet.Piece());
  const auto onClickItemPet = [this](const JsonMap& data) { OnSelectPet(data.GetInt(ServerKey::ID).Value()); };
  item->AddEventClickItemObject(Bind(this, onClickItemPet), {{ServerKey::ID, pet.Id}});
}

void ExchangePetSelect::onClickBranchFilter() { transSelectBranch->SetActive(!transSelectBranch->ActiveSelf()); }

void ExchangePetSelect::onClickBranch(int branch) {
  hideBranchChooser();
  showListPet(GameUtilities::EnumToBranch(static_cast<Enums::PetBranch>(branch)));
}

}  // namespace vorn
