/*
 * Runs the common flow of an exchange tab: it holds the offers, steps through them and sends the
 * one on show. petId ties the state together, since the requirements, the piece count and the
 * request are looked up by it. A derived tab first reopens, then sets its offers and then selects
 * a pet.
 */
#include "pets/exchange/exchange_offer_tab.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/server_key.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ExchangeOfferTab)

void ExchangeOfferTab::OnCreate() {
  btnExchange->OnClick += Bind(this, &ExchangeOfferTab::onClickExchange);
  btnNext->OnClick += Bind(this, &ExchangeOfferTab::showNeighbour, 1);
  btnPre->OnClick += Bind(this, &ExchangeOfferTab::showNeighbour, -1);
}

void ExchangeOfferTab::reopen() {
  petId = 0;
  setOffers({});
  transPet->Clear();
  imgPiece->Parent()->SetActive(false);
  transEffect->SetActive(false);
  SetActive(true);
}

void ExchangeOfferTab::setOffers(const JsonList& offers) {
  listData = offers.Maps();
  listIDPet.clear();
  for (const JsonMap& offer : listData) listIDPet.push_back(offer.GetInt(ServerKey::PET_ID).Value());
}

// After reopen petId is 0, so onClickExchange refuses as long as no offer has that id.
bool ExchangeOfferTab::isOffered(int id) const { return std::count(listIDPet.begin(), listIDPet.end(), id) > 0; }

void ExchangeOfferTab::onSelectPetAction(int id) {
  // petId has to change first, because requirements and showPieceQuantity read it further down.
  petId = id;
  transPet->Show(id);
  ShowPieceBadge(imgPiece, id);
  showRequiredItems();
  showPieceQuantity();
}

std::vector<JsonMap> ExchangeOfferTab::requirements() const {
  for (const JsonMap& offer : listData) {
    if (offer.GetInt(ServerKey::PET_ID) == petId) return offer.GetList("request").Maps();
  }
  return {};
}

void ExchangeOfferTab::showPieceQuantity() {
  txtPiece->SetText(PiecesWithGain(petId));
  txtCost->SetText(std::to_string(cost()));
}

void ExchangeOfferTab::showNeighbour(int direction) {
  if (listIDPet.empty()) return;
  const auto position = std::find(listIDPet.begin(), listIDPet.end(), petId) - listIDPet.begin();
  const auto count = std::ssize(listIDPet);
  // Adding count keeps the left side from going negative, so the ends join up. With 3 offers,
  // stepping back from position 0 gives (0 - 1 + 3) % 3 = 2, and stepping on from 2 gives (2 + 1 +
  // 3) % 3 = 0.
  onSelectPetAction(listIDPet[(position + direction + count) % count]);
}

void ExchangeOfferTab::onClickExchange() {
  if (!isOffered(petId) || !canPay())
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_material"));
  ServiceHelper::Instance().Waited();
  sendExchange();
  PlayButtonSound();
}

void ExchangeOfferTab::celebrate(const JsonMap& answer, const std::string& module) {
  const JsonMap gift = answer.GetDictionary(ServerKey::DATA).GetDictionary(ServerKey::GIFT);
  GiftManager::Instance().ShowGiftReceive(gift, module, "", /*isAddGift=*/true);
  transPet->FadeIn(transEffect);
  // The count is read again only after the gift has been handed over.
  showPieceQuantity();
}

}  // namespace vorn
