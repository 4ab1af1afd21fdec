// The exchange screen's first tab: choose a pet, pay for a draw, and then take the drawn pieces or keep your own.

#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/exchange/exchange_pet_controller.h"
#include "pets/exchange/exchange_pet_select.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

// Pets whose model has a lower Type than this are left out of the swap; 5 itself is allowed.
constexpr int kLowestSwapType = 5;
constexpr float kConfirmDelay = 0.5f;

std::vector<Shared<UserPet>> getListPetCanExchange() {
  // The vector is a copy, so erasing from it leaves the player's own list whole, though the pets
  // in it are the same objects. A pet with 50 pieces stays and one with 49 goes.
  std::vector<Shared<UserPet>> pets = UserInfo::UserPets;
  std::erase_if(pets, [](const Shared<UserPet>& pet) {
    return pet->Stat != 1 || !pet->PetMod || pet->PetMod->Type < kLowestSwapType || pet->Piece() < kExchangedPieces;
  });
  return pets;
}

/// The side is "A" for the given pet and "B" for the received one.
int petOfSide(const JsonMap& swap, const char* side) {
  // The pet's id is the key of the piece entry, not its value: an entry {"12": 50} yields 12. The
  // swap must not be empty, since the key is parsed without a fallback.
  return JsonValue(swap.GetDictionary(side).GetDictionary(ServerKey::PIECE).FirstKey()).ToInt().Value();
}

}  // namespace

// The panel is shared with the super exchange, so its callback is set each time this tab opens. A
// swap that is still undecided goes straight to the confirm phase, without the entrance effect,
// since nothing was drawn just now.
void ExchangePetController::showSwapTab() {
  selectPet->OnSelectPet = Bind(this, &ExchangePetController::onSelectPetAction);
  transExchangePet->SetActive(true);
  if (cacheDataExchange.IsNullOrEmpty()) return showSelectPhase();
  showConfirmPhase(/*isEffect=*/false);
}

void ExchangePetController::resetUI() {
  oldPetId = 0;
  transPetOld->Clear();
  transPetNew->Clear();
  imgPieceA->Parent()->SetActive(false);
  imgPieceB->Parent()->SetActive(false);
  transEffect->SetActive(false);
}

void ExchangePetController::showPhase(const Ref<Node>& phase) {
  // A null phase matches none of the three, which hides them all while the drawn pet makes its
  // entrance.
  for (const Ref<Node>& each : {transSelect, transExchange, transConfirm}) each->SetActive(each == phase);
  btnPet->SetActive(phase == transExchange);
  selectPet->SetActive(false);
}

void ExchangePetController::showSelectPhase() {
  resetUI();
  showPhase(transSelect);
  takeBackKey();
}

void ExchangePetController::onClickSelect() {
  selectPet->OnShow(getListPetCanExchange(), /*markWhenEmpty=*/true);
  PlayButtonSound();
}

void ExchangePetController::onSelectPetAction(int id) {
  // Set before showExchangePhase, which prints the piece count of oldPetId.
  oldPetId = id;
  transPetOld->Show(id);
  showExchangePhase();
  ShowPieceBadge(imgPieceA, id);
}

// Reached from a fresh choice and from a cancelled swap, so it also removes the received pet, its
// badge and the effect.
void ExchangePetController::showExchangePhase() {
  showPhase(transExchange);
  transPetNew->Clear();
  imgPieceB->Parent()->SetActive(false);
  transEffect->SetActive(false);
  txtPieceA->SetText(fmt::format("<color=#00FF00>{}</color>/{}", kExchangedPieces, PiecesOf(oldPetId)));
  txtCost->SetText(std::to_string(costExchange));
  takeBackKey();
}

void ExchangePetController::onClickExchange() {
  // Only the elixir is checked here, because the panel offers only pets that have the pieces for a
  // swap.
  if (UserInfo::Elixir < costExchange)
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_material"));
  ServiceHelper::Instance().Waited().OnExchangePet(WhenAccepted(Bind(this, &ExchangePetController::onExchangeComplete)),
                                                   oldPetId);
  PlayButtonSound();
}

void ExchangePetController::onExchangeComplete(const JsonMap& answer) {
  SetActive(true);
  updateExchangeSuperPet();
  cacheDataExchange = answer.GetDictionary(ServerKey::DATA).GetDictionary("pet_switch");
  if (!cacheDataExchange.IsNullOrEmpty()) showConfirmPhase(/*isEffect=*/true);
}

void ExchangePetController::showConfirmPhase(bool isEffect) {
  showPhase(isEffect ? nullptr : transConfirm);
  // Read from the swap because one that was left open from earlier comes without a choice in this
  // session, and cancelling gives the pieces back to oldPetId.
  oldPetId = petOfSide(cacheDataExchange, "A");
  const int newPetId = petOfSide(cacheDataExchange, "B");
  transPetOld->Show(oldPetId);
  transPetNew->Show(newPetId, isEffect ? transEffect : nullptr);
  ShowPieceBadge(imgPieceA, oldPetId);
  ShowPieceBadge(imgPieceB, newPetId);
  // The pieces went when the swap was drawn, but the player is still to decide about them.
  txtPieceA->SetText(fmt::format("{}<color=red>-{}</color>", PiecesOf(oldPetId) + kExchangedPieces, kExchangedPieces));
  txtPieceB->SetText(PiecesWithGain(newPetId));
  if (isEffect) StartRoutine(revealConfirmLater());
}

Routine ExchangePetController::revealConfirmLater() {
  co_await Seconds(kConfirmDelay);
  // The swap is looked at after the wait, so a panel for one that was settled meanwhile stays
  // hidden.
  transConfirm->SetActive(!cacheDataExchange.IsNullOrEmpty());
}

void ExchangePetController::onClickConfirm() {
  ServiceHelper::Instance().Waited().OnConfirmExchangePet(
      WhenAccepted(Bind(this, &ExchangePetController::onConfirmPetComplete)));
  PlayButtonSound();
}

void ExchangePetController::onConfirmPetComplete(const JsonMap& answer) {
  // Emptied first, so that coming back to this tab no longer leads to the confirm phase.
  cacheDataExchange = {};
  const JsonMap gift = answer.GetDictionary(ServerKey::DATA).GetDictionary(ServerKey::GIFT);
  GiftManager::Instance().ShowGiftReceive(gift, "exchange_pet", "", /*isAddGift=*/true);
  updateExchangeSuperPet();
  showSelectPhase();
}

void ExchangePetController::onClickCancel() {
  ServiceHelper::Instance().Waited().OnCancelExchangePet(
      WhenAccepted(Bind(this, &ExchangePetController::onCancelPetComplete)));
  PlayButtonSound();
}

void ExchangePetController::onCancelPetComplete(const JsonMap& answer) {
  cacheDataExchange = {};
  // The pieces must be back before the two refreshes below, as the red dot and the count in the
  // exchange phase depend on them. oldPetId is kept, so the player can draw again with the same
  // pet.
  AddPieces(oldPetId, HoldingCount::Steps(kExchangedPieces));
  updateExchangeSuperPet();
  showExchangePhase();
}

}  // namespace vorn
