/*
 * Asks how many exchanges to make for one selected pet and hands that number to the caller's
 * callback. ShowPopup clears what the last opening left, then takes price, limits and callback
 * from its options. The steppers and parsed text change curValue, and updateText shows it as
 * pieces. Confirming, closing and tapping the card all go through OnHidePopupAlert, with the
 * callback to run copied beforehand.
 */
#include "shop/bag/bag_item_popup_exchange_piece.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/sound_controller.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/bag/bag_select_gift_item.h"
#include "ui/lists/hold_button_event.h"
#include "ui/lists/screen_pools.h"

namespace vorn {

REGISTER_COMPONENT(BagItemPopupExchangePiece)

namespace {

constexpr float kDimmedAlpha = 0.5f;

void bindStepper(HoldButtonEvent& button, const Action<>& step) {
  const HoldButtonEvent::Handler handler = [step](const JsonValue&) { step(); };
  button.AddEventListener(handler, {}, handler);
}

}  // namespace

void BagItemPopupExchangePiece::OnCreate() {
  btnConfirm->OnClick += Bind(this, &BagItemPopupExchangePiece::OnClickConfirmButton);
  btnClose->OnClick += Bind(this, &BagItemPopupExchangePiece::onClickClose);
  bindStepper(*holdButtonPlus, Bind(this, &BagItemPopupExchangePiece::OnClickButtonPlus));
  bindStepper(*holdButtonMinus, Bind(this, &BagItemPopupExchangePiece::OnClickButtonMinus));
}

void BagItemPopupExchangePiece::ShowPopup(const ParamAlert& options, int order) {
  canvas->SetSortingOrder(order);
  // Has to come before the options are applied, as it clears the title and callbacks. Since
  // OnConfirmAction is added to below, a callback left from an earlier opening would otherwise run
  // again.
  resetAll();
  SetActive(true);
  if (!options.Title.empty()) {
    transTitle->SetActive(true);
    txtTitle->SetText(options.Title);
  }
  OnConfirmAction += options.Callback;
  changeTextButton(options.TitleConfirm);
  quantityAvailable = std::max(options.QuantityAvailable, ClampedLong(-1));
  cost = options.Cost;
  maxValue = options.LargestQuantity();
  // With a maxValue of 0, an InitValue of 1 becomes 0, which dims the confirm button and makes its
  // click do nothing.
  curValue = std::min(maxValue, options.InitValue);
  updateText();
  if (options.ItemType == GiftKey::PIECE_CHOOSE_SSSR || options.ItemType == GiftKey::PIECE_CHOOSE_SSR) {
    addItemPieceSelected(options.idItem.GetInt("id").Value());
  }
  AddActionBack(Bind(this, &BagItemPopupExchangePiece::onClickClose));
}

void BagItemPopupExchangePiece::resetAll() {
  OnConfirmAction.Clear();
  txtTitle->SetText("");
  transTitle->SetActive(false);
  changeTextButton("");
  curValue = 1;
  maxValue = MAX_VALUE;
  clearAllOldItem();
}

void BagItemPopupExchangePiece::changeTextButton(const std::string& label) {
  txtButton->SetText(label.empty() ? "OK" : label);
}

void BagItemPopupExchangePiece::addItemPieceSelected(int petId) {
  const Ref<Node> card = PoolBagItemController::Instance().GetGameObjectByName(NamePrefabConstant::BagSelectGiftItem);
  card->SetParent(transGiftContainer);
  // A pooled card may carry the position and scale of its last use, so both are set again.
  card->SetLocalPosition({0, 0});
  card->SetScale(1);
  bagSelectedItem = card->Get<BagSelectGiftItem>();
  bagSelectedItem->InitData(petId, true);
  bagSelectedItem->OnSelect = Bind(this, &BagItemPopupExchangePiece::onChangeSelect);
}

void BagItemPopupExchangePiece::clearAllOldItem() {
  // The pool may be gone already; then the card is just let go instead of returned.
  const Ref<PoolBagItemController> pool = PoolBagItemController::FindInstance();
  if (bagSelectedItem && pool) pool->AddToPoolNow(bagSelectedItem->GetNode());
  bagSelectedItem = nullptr;
}

void BagItemPopupExchangePiece::updateText() {
  const std::string stock = GameUtilities::ShortCutNumber(quantityAvailable.Value());
  // Widened to 64 bits before multiplying, so large counts do not overflow. A curValue of 3 at
  // cost 10 with 45 held reads 30/45.
  txtQuantity->SetText(fmt::format("{}/{}", GameUtilities::ShortCutNumber((int64_t{curValue} * cost).Value()), stock));
  cgBtnConfirm->SetAlpha(curValue == 0 ? kDimmedAlpha : 1);
}

void BagItemPopupExchangePiece::OnClickButtonPlus() {
  if (curValue >= maxValue) return;
  ++curValue;
  updateText();
  PlayButtonSound();
}

void BagItemPopupExchangePiece::OnClickButtonMinus() {
  if (curValue <= 1) return;
  --curValue;
  updateText();
  PlayButtonSound();
}

// Caps the upper end only; OnClickConfirmButton turns away zero and below.
void BagItemPopupExchangePiece::onChangeValue(const std::string& text) {
  curValue = std::min(ParseNumber<int>(text).Value(), maxValue);
  updateText();
}

void BagItemPopupExchangePiece::OnClickConfirmButton() {
  if (curValue <= 0) return;
  const Action<int> confirm = OnConfirmAction;
  const int chosen = curValue;
  OnHidePopupAlert();
  PlayButtonSound();
  confirm(chosen);
}

void BagItemPopupExchangePiece::onChangeSelect(int) {
  // Copied first because OnHidePopupAlert clears OnChangeSelect, which would leave nothing to
  // call.
  const Action<> change = OnChangeSelect;
  OnHidePopupAlert();
  change();
}

void BagItemPopupExchangePiece::onClickClose() {
  PlayButtonSound();
  OnHidePopupAlert();
}

void BagItemPopupExchangePiece::OnHidePopupAlert() {
  RemoveBasicModule();
  SetActive(false);
  OnChangeSelect.Clear();
}

}  // namespace vorn
