/*
 * Lets the player set a count by typing or with plus and minus, then hands the sale's gift key and
 * that count to the caller's action on confirm. `curValue` holds the count, and the field is
 * rewritten from it after each change, so the two stay in step. Confirm and close both hide the
 * panel and remove the module.
 */
#include "shop/bag/bag_item_popup_quantity.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "core/number_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"

namespace vorn {

REGISTER_COMPONENT(BagItemPopupQuantity)

void BagItemPopupQuantity::OnCreate() {
  inputQuantity->OnValueChanged += Bind(this, &BagItemPopupQuantity::onChangeValue);
  btnConfirm->OnClick += Bind(this, &BagItemPopupQuantity::OnClickConfirmButton);
  btnMinus->OnClick += Bind(this, &BagItemPopupQuantity::OnClickButtonMinus);
  btnPlus->OnClick += Bind(this, &BagItemPopupQuantity::OnClickButtonPlus);
  btnClose->OnClick += Bind(this, &BagItemPopupQuantity::onClickClose);
}

void BagItemPopupQuantity::ShowPopup(const JsonMap& sale, Action<const std::string&, int> confirm) {
  // Must come first, because it would wipe the action and the sale record stored below.
  resetAll();
  SetActive(true);
  maxValue = sale.GetInt("max_quantity");
  // Matches the 1 that `resetAll` put in `curValue`, without running `onChangeValue`.
  inputQuantity->SetTextWithoutNotify("1");
  OnConfirmAction = std::move(confirm);
  dataSell = sale;
  AddActionBack(Bind(this, &BagItemPopupQuantity::onClickClose));
}

void BagItemPopupQuantity::resetAll() {
  OnConfirmAction.Clear();
  dataSell = {};
  curValue = 1;
}

void BagItemPopupQuantity::rewrite() { inputQuantity->SetTextWithoutNotify(std::to_string(curValue)); }

void BagItemPopupQuantity::onChangeValue(const std::string& text) {
  // Caps only the top: with a maximum of 20, a typed 35 becomes 20, while a typed 0 stays 0.
  curValue = std::min(ParseNumber<int>(text), maxValue).Value();
  rewrite();
}

void BagItemPopupQuantity::OnChangeInputFieldValue() { onChangeValue(inputQuantity->GetText()); }

void BagItemPopupQuantity::OnClickButtonPlus() {
  if (curValue >= maxValue) return;
  ++curValue;
  rewrite();
  PlayButtonSound();
}

void BagItemPopupQuantity::OnClickButtonMinus() {
  if (curValue <= 1) return;
  --curValue;
  rewrite();
  PlayButtonSound();
}

void BagItemPopupQuantity::OnClickConfirmButton() {
  // Typing can leave 0 here, though minus stops at 1.
  if (curValue <= 0) return;
  OnConfirmAction(dataSell.GetString("gift_key"), curValue);
  SetActive(false);
  RemoveBasicModule();
  PlayButtonSound();
}

void BagItemPopupQuantity::onClickClose() {
  PlayButtonSound();
  onClickClose_Editor();
}

void BagItemPopupQuantity::onClickClose_Editor() {
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
