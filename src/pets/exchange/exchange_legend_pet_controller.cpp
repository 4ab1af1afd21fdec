/*
 * Runs the exchange of legend stones and pet pieces for a legend pet, on top of the offer handling
 * in ExchangeOfferTab. Opening the tab requests the offers, and the answer selects one of them.
 * The chosen offer's requirements are split into a stone price and pet slots, and a slot can open
 * a panel where the player picks which pet pays. The slots themselves hold the chosen ids, which
 * are collected again whenever the panel opens or the exchange is sent.
 */
#include "pets/exchange/exchange_legend_pet_controller.h"

#include <algorithm>

#include "app/screen_opener.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "engine/ui/button.h"
#include "net/http/service_helper.h"
#include "pets/exchange/exchange_legend_pet_require.h"
#include "pets/exchange/exchange_pet_controller.h"
#include "pets/exchange/exchange_super_pet_controller.h"
#include "pets/exchange/scroller_legend_pet.h"

namespace vorn {

REGISTER_COMPONENT(ExchangeLegendPetController)

namespace {

constexpr size_t numArrPetsRequire = 6;

}  // namespace

void ExchangeLegendPetController::OnCreate() {
  ExchangeOfferTab::OnCreate();
  btnClosePanelSelect->OnClick += Bind(goPanelSelectPetRequire, &Node::SetActive, false);
  scrollLegendPet->OnChosen = Bind(this, &ExchangeLegendPetController::OnSelectPetFromPanelSelect);
  for (const Ref<ExchangeLegendPetRequire>& slot : listRequiredItems) {
    // Each handler carries its own slot, which is how the shared panel knows whose pet is being
    // chosen.
    slot->OnChoose = Bind(this, &ExchangeLegendPetController::ShowPanelSelectPet, slot);
  }
}

void ExchangeLegendPetController::OnShow() {
  reopen();
  showRequiredItems();
  ServiceHelper::Instance().Waited().GetInfoExchangeLegendPet(
      WhenAccepted(Bind(this, &ExchangeLegendPetController::takeConfigSetData)));
}

void ExchangeLegendPetController::OnHide() {
  SetActive(false);
  goPanelSelectPetRequire->SetActive(false);
}

void ExchangeLegendPetController::takeConfigSetData(const JsonMap& answer) {
  setOffers(answer.GetDictionary(ServerKey::DATA).GetList("list"));
  if (listIDPet.empty()) return;
  const bool hasPrior = IDPetLegendPrior != 0 && isOffered(IDPetLegendPrior);
  // The exchange yields the wanted id and resets it to 0, so it is used once and the next opening
  // starts with the first offer.
  onSelectPetAction(hasPrior ? std::exchange(IDPetLegendPrior, 0) : listIDPet.front());
}

void ExchangeLegendPetController::showRequiredItems() {
  // Reset first, because an offer without a stone entry would otherwise keep the price of the one
  // before.
  legend_stone = 0;
  std::vector<JsonMap> pets;
  for (const JsonMap& element : requirements()) {
    // The first entry is taken as a pet even without a piece count; a later one without it is the
    // stone price. So a pet, a pet with pieces and an entry of 50 stones fill two slots and set
    // legend_stone to 50.
    if (pets.empty() || element.ContainsKey(ServerKey::PIECE)) {
      pets.push_back(element);
    } else {
      legend_stone = element.GetInt(ServerKey::LEGEND_STONE).Value();
    }
  }
  for (size_t index = 0; index < listRequiredItems.size(); ++index) {
    // Every slot is hidden before the used ones are filled, so those left over from a longer offer
    // stay hidden and count as 0 in selectedIds.
    listRequiredItems[index]->SetActive(false);
    if (index < pets.size()) listRequiredItems[index]->OnShow(pets[index]);
  }
}

std::vector<int> ExchangeLegendPetController::selectedIds() const {
  std::vector<int> ids;
  for (const Ref<ExchangeLegendPetRequire>& slot : listRequiredItems)
    ids.push_back(slot->ActiveSelf() ? slot->GetID() : 0);
  // Pads with zeros, or cuts, to six. Four slots with the third hidden might give 11, 12, 0, 14,
  // 0, 0.
  ids.resize(numArrPetsRequire);
  return ids;
}

void ExchangeLegendPetController::ShowPanelSelectPet(const Ref<ExchangeLegendPetRequire>& slot) {
  exchangePetRequireAtPosChange = slot;
  goPanelSelectPetRequire->SetActive(true);
  const std::vector<int> selected = selectedIds();
  std::vector<int> candidates;
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    // A pet chosen in another slot is left out, so that it cannot be picked twice, but the slot's
    // own pet stays in the list. With 11 and 12 chosen, the slot holding 11 may offer 11 but not
    // 12.
    const bool inOtherSlot = pet->Id != slot->GetID() && std::count(selected.begin(), selected.end(), pet->Id) > 0;
    if (!inOtherSlot && slot->Accepts(*pet)) candidates.push_back(pet->Id);
  }
  scrollLegendPet->UpdateDatePet(std::move(candidates), slot->GetID(), slot->GetPieceRq());
}

void ExchangeLegendPetController::OnSelectPetFromPanelSelect(int idPet) {
  // Relies on the slot remembered by ShowPanelSelectPet, which must have run before.
  exchangePetRequireAtPosChange->ChangeInforPetRequire(idPet);
  goPanelSelectPetRequire->SetActive(false);
}

// Hidden slots are asked as well, so CheckEnoughPiece has to hold for a slot that is not in use.
bool ExchangeLegendPetController::canPay() const {
  return GameUtilities::GetUserStoneByType(StoneBranch::Legend) >= legend_stone &&
         std::all_of(listRequiredItems.begin(), listRequiredItems.end(),
                     [](const auto& slot) { return slot->CheckEnoughPiece(); });
}

void ExchangeLegendPetController::sendExchange() {
  ServiceHelper::Instance().OnExchangeLegendPet(
      WhenAccepted(Bind(this, &ExchangeLegendPetController::onExchangeLegendComplete)), petId, selectedIds());
}

void ExchangeLegendPetController::onExchangeLegendComplete(const JsonMap& answer) {
  for (const Ref<ExchangeLegendPetRequire>& slot : listRequiredItems) {
    if (slot->ActiveSelf()) slot->ShowPaid();
  }
  celebrate(answer, "exchange_legend_pet");
  GetNode()->GetInParent<ExchangePetController>()->ShowLegendStoneUserInfo();
  // The super pets may have asked for the pieces that went.
  ExchangeSuperPetController::OnUpdateExchangeComplete();
}

}  // namespace vorn
