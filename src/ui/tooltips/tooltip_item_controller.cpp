/*
 * Fills the item tooltip and carries out its buttons. `InitData` runs for each item shown, on a
 * controller that may still hold the state of the last one, so it sets every part anew. It keeps
 * the caller's offers in `offered` and the module names in `listNameModule`, which the button
 * handlers read later. Using, selling and choosing a way of obtaining all end in `onClose`.
 */
#include "ui/tooltips/tooltip_item_controller.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/config/pet_model.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/rewards/item_view.h"
#include "ui/rewards/name_item_config.h"
#include "ui/tooltips/item_description.h"
#include "ui/tooltips/tooltip_config_way_of_obtaining.h"
#include "ui/tooltips/ways_of_obtaining_panel.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(TooltipItemController)

namespace {

constexpr float kHeightBesideDescription = 150;

}  // namespace

// The handlers are added once here and not in `InitData`, where each further item would add them
// again and one click would run them several times.
void TooltipItemController::OnCreate() {
  btnBackground->OnClick += Bind(this, &TooltipItemController::onClose);
  btnSeeMore->OnClick += Bind(this, &TooltipItemController::onSeeWayOfObtaining);
  btnSell->OnClick += Bind(this, &TooltipItemController::onClickButtonSell);
  btnUse->OnClick += Bind(this, &TooltipItemController::onClickButtonUse);
}

void TooltipItemController::InitData(const std::string& type, const JsonMap& value, const std::string& note,
                                     const Shared<ParamTooltip>& options) {
  const ItemDescription description = ItemDescription::Of(type, value);
  txtName->SetText(NameItemConfig::GetNameByItemType(type, value));
  itemView->InitItem(type, value);
  showDescription(description.Text);
  showNote(note, description.Pet);

  // Without options the defaults leave both flags false, which hides all three buttons. This and
  // the next line must come before `showButtons`, which reads them.
  offered = options ? *options : ParamTooltip();
  listNameModule = TooltipConfigWayOfObtaining::GetModuleNameByItemType(type, description.Id);
  showButtons();

  // The last item may have left the side panel open and the main one moved aside.
  transWayOfObtaining->Reset(transMainTooltip);
  AddActionBack(Bind(this, &TooltipItemController::onClose));
}

void TooltipItemController::showDescription(const std::string& text) {
  txtContent->SetText(text);
  // The text must be set before it is measured. A preferred height of 80 makes the panel 230 high.
  transMainTooltip->SetHeight(txtContent->PreferredHeight() + kHeightBesideDescription);
}

void TooltipItemController::showNote(const std::string& note, const Shared<PetModel>& pet) {
  rarity->SetActive(static_cast<bool>(pet));
  if (!pet) return txtQuantity->SetText(note);
  rarity->ShowRarity(pet->TypeRarity);
  const std::string element = Localised("branch_" + pet->Branch);
  // The pet's element stands on the first line and the note below it; without a note there is no
  // empty second line.
  txtQuantity->SetText(note.empty() ? element : element + "\n" + note);
}

void TooltipItemController::showButtons() {
  btnSeeMore->SetActive(offered.IsInBag && !listNameModule.empty());
  // `onClickButtonUse` calls the action without a test and relies on the button being hidden when
  // there is none.
  btnUse->SetActive(offered.IsInBag && offered.CallUseItem);
  btnSell->SetActive(offered.IsSell);
}

void TooltipItemController::onClickButtonUse() {
  offered.CallUseItem();
  onClose();
}

void TooltipItemController::onClickButtonSell() {
  offered.CallSellItem(offered.dataSell);
  onClose();
}

void TooltipItemController::onClose() {
  RemoveBasicModule();
  MainGameController::Instance().HideTooltipItem();
}

void TooltipItemController::onSeeWayOfObtaining() {
  const bool opens =
      transWayOfObtaining->Toggle(transMainTooltip, listNameModule, Bind(this, &TooltipItemController::onClose));
  // The sell button gives way while the side panel is open and comes back when it closes, if
  // selling was offered.
  btnSell->SetActive(offered.IsSell && !opens);
}

}  // namespace vorn
