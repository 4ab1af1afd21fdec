/*
 * Drives the super exchange, in which a chosen pet's pieces are paid for with elixir and pieces of
 * other pets. The offers and the fee come from the upgrade config, and the base class handles
 * leafing and the exchange button. Each requirement slot works out on showing whether it is met,
 * and canPay relies on those stored results.
 */
#include "pets/exchange/exchange_super_pet_controller.h"

#include <algorithm>

#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/loading_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/exchange/exchange_pet_select.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ExchangeSuperPetRequired)
REGISTER_COMPONENT(ExchangeSuperPetController)

void ExchangeSuperPetRequired::OnShow(const JsonMap& data) {
  const int id = data.GetInt(ServerKey::ID).Value();
  const int need = data.GetInt(ServerKey::PIECE).Value();
  SetActive(true);
  GameUtilities::ClearTransform(transPetContainer);
  const JsonMap entry{{GiftKey::PIECE, JsonMap{{std::to_string(id), 0}}}};
  const Ref<Node> item = GiftManager::Instance().AddGiftToParent(entry, transPetContainer);
  // A missing record counts as not enough even when need is 0. With 30 needed, 30 pieces are
  // enough and 29 are not.
  isEnough = GameUtilities::GetUserPetById(id) && PiecesOf(id) >= need;
  transEffEnough->SetActive(isEnough);
  if (!isEnough) GameExtension::ToGrey(item);
  txtPiece->SetText(fmt::format("{}/{}", PiecesOf(id), need));
}

void ExchangeSuperPetController::OnCreate() {
  // The override hides the base version, so without this call the exchange, next and previous
  // buttons would do nothing.
  ExchangeOfferTab::OnCreate();
  btnPet->OnClick += Bind(this, &ExchangeSuperPetController::onClickSelect);
}

void ExchangeSuperPetController::OnShow(const Ref<ExchangePetSelect>& panel) {
  reopen();
  // The fee is read before the first offer is selected, because selecting it prints the price.
  costExchange = DataUpgradeConfig::GetRequiredElixirExchangeSuperPet().Value();
  setOffers(DataUpgradeConfig::GetListConfigExchangeSuperPet());
  if (!listIDPet.empty()) onSelectPetAction(listIDPet.front());
  selectPet = panel;
  selectPet->OnSelectPet = Bind(this, [this](int id) {
    // The panel does not close itself after a pick, so the receiver does it.
    selectPet->SetActive(false);
    onSelectPetAction(id);
  });
}

void ExchangeSuperPetController::onClickSelect() {
  std::vector<Shared<UserPet>> listSelectPet;
  for (const int id : listIDPet) listSelectPet.push_back(MakeShared<UserPet>(id, 0));
  selectPet->OnShow(std::move(listSelectPet), /*markWhenEmpty=*/false);
  PlayButtonSound();
}

void ExchangeSuperPetController::showRequiredItems() {
  const std::vector<JsonMap> request = requirements();
  for (size_t index = 0; index < listRequiredItems.size(); ++index) {
    // Hidden first, so slots beyond the new list do not keep the last offer's pet. With 4 slots
    // and 2 requirements, slots 0 and 1 are shown again and 2 and 3 stay hidden.
    listRequiredItems[index]->SetActive(false);
    if (index < request.size()) listRequiredItems[index]->OnShow(request[index]);
  }
}

bool ExchangeSuperPetController::canPay() const {
  return UserInfo::Elixir >= costExchange && std::all_of(listRequiredItems.begin(), listRequiredItems.end(),
                                                         [](const auto& slot) { return slot->CheckEnoughPiece(); });
}

void ExchangeSuperPetController::sendExchange() {
  // onClickExchange has already called Waited() before it comes here.
  ServiceHelper::Instance().OnExchangeSuperPet(
      WhenAccepted(Bind(this, &ExchangeSuperPetController::onExchangeSuperComplete)), petId);
}

void ExchangeSuperPetController::onExchangeSuperComplete(const JsonMap& answer) {
  celebrate(answer, "exchange_super_pet");
  // The slots are drawn again to renew their stored results, otherwise canPay would judge the next
  // exchange by the counts before this one.
  showRequiredItems();
  // Lets the surrounding screen renew the red dot and the elixir counter.
  OnUpdateExchangeComplete();
}

}  // namespace vorn
