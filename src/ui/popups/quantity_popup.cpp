/*
 * Runs the quantity question that derived popups fill in. A derived ShowPopup calls open, sets
 * maxValue and whatever its costLine reads, and then calls setQuantity, the one place that updates
 * the number, the cost line and the button's dimming together. Stepping and typing both end there.
 * Confirming passes the quantity to the action and then closes the popup as the close button
 * would.
 */
#include "ui/popups/quantity_popup.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "core/number_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "ui/lists/hold_button_event.h"
#include "ui/popups/confirm_label.h"
#include "ui/rewards/general_item.h"

namespace vorn {

REGISTER_COMPONENT(QuantityPopup)

namespace {

constexpr float kDimmedAlpha = 0.5f;

/// One step for a click, and one on every frame of a hold.
void bindStepper(HoldButtonEvent& button, const Action<>& step) {
  const HoldButtonEvent::Handler handler = [step](const JsonValue&) { step(); };
  button.AddEventListener(handler, {}, handler);
}

/// The card's parent is its place in the layout, which goes when there is nothing to show.
void showCard(GeneralItem& card, const std::string& type, const JsonMap& data) {
  card.GetNode()->Parent()->SetActive(!type.empty());
  if (!type.empty()) card.InitData(type, data, 0);
}

}  // namespace

void QuantityPopup::OnCreate() {
  inputQuantity->OnValueChanged += Bind(this, &QuantityPopup::onChangeValue);
  btnConfirm->OnClick += Bind(this, &QuantityPopup::OnClickConfirmButton);
  btnClose->OnClick += Bind(this, &QuantityPopup::onClickClose);
  bindStepper(*holdButtonPlus, Bind(this, &QuantityPopup::OnClickButtonPlus));
  bindStepper(*holdButtonMinus, Bind(this, &QuantityPopup::OnClickButtonMinus));
}

void QuantityPopup::open(int order, const std::string& title, const std::string& confirmLabel,
                         const Action<int>& onConfirm) {
  canvas->SetSortingOrder(order);
  SetActive(true);
  txtTitle->SetText(title);
  transTitle->SetActive(!title.empty());
  SetConfirmLabel(*btnConfirm, confirmLabel);
  OnConfirmAction = onConfirm;
  AddActionBack(Bind(this, &QuantityPopup::onClickClose));
}

void QuantityPopup::showItem(const std::string& type, const JsonMap& data) { showCard(*itemGift, type, data); }

void QuantityPopup::showCostIcon(const std::string& type, const JsonMap& data) { showCard(*itemCost, type, data); }

void QuantityPopup::allowChanges(bool allowed) {
  holdButtonMinus->SetActive(allowed);
  holdButtonPlus->SetActive(allowed);
  inputQuantity->SetInteractable(allowed);
}

void QuantityPopup::setQuantity(int quantity) {
  curValue = quantity;
  // Setting the text with a notification would call onChangeValue, which calls this method again.
  inputQuantity->SetTextWithoutNotify(std::to_string(quantity));
  txtCost->SetText(costLine());
  cgBtnConfirm->SetAlpha(quantity == 0 ? kDimmedAlpha : 1);
}

void QuantityPopup::onChangeValue(const std::string& text) {
  // Typing is held between 0 and maxValue: with a maximum of 40, 250 becomes 40 and -3 becomes 0.
  // Zero is allowed here, so that the field can pass through it while the player types, and it
  // dims the confirm button.
  const int typed = std::max<int>(static_cast<int>(ParseNumber<int>(text)), 0);
  setQuantity(std::min(typed, maxValue));
}

void QuantityPopup::OnChangeInputFieldValue() { onChangeValue(inputQuantity->GetText()); }

void QuantityPopup::OnClickButtonPlus() {
  if (curValue >= maxValue) return;
  setQuantity(curValue + 1);
  PlayButtonSound();
}

void QuantityPopup::OnClickButtonMinus() {
  // Stepping down stops at 1, so zero is reached by typing and not by this button.
  if (curValue <= 1) return;
  setQuantity(curValue - 1);
  PlayButtonSound();
}

void QuantityPopup::OnClickConfirmButton() {
  // The button is only dimmed at zero, not disabled, so the press has to be refused here.
  if (curValue <= 0) return;
  // Runs before the popup closes, so the close hook comes after the confirm action.
  OnConfirmAction(curValue);
  OnHidePopupAlert();
  PlayButtonSound();
}

void QuantityPopup::onClickClose() {
  PlayButtonSound();
  OnHidePopupAlert();
}

void QuantityPopup::OnHidePopupAlert() {
  hide();
  // Taken out of the static hook as it runs, so an action left by one showing does not run again
  // at the next.
  closeHook().Take()();
}

void QuantityPopup::hide() {
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
