#include "ui/tooltips/tooltip_item_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/config/pet_model.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/bag_item_manager.h"
#include "ui/popup_controller.h"
#include "ui/rewards/item_view.h"
#include "ui/rewards/name_item_config.h"
#include "ui/tooltips/item_description.h"
#include "ui/tooltips/tooltip_config_way_of_obtaining.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(TooltipItemController)

namespace {

constexpr float kHeightBesideDescription = 150;
constexpr float kAsideX = -200;
constexpr float kSlideSeconds = 0.15f;
constexpr float kGrowSeconds = 0.2f;

}  // namespace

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

  offered = options ? *options : ParamTooltip();
  listNameModule = TooltipConfigWayOfObtaining::GetModuleNameByItemType(type, description.Id);
  showButtons();

  Tweens::KillOf(transMainTooltip);
  transMainTooltip->SetLocalPosition({});
  transWayOfObtaining->SetActive(false);
  AddActionBack(Bind(this, &TooltipItemController::onClose));
}

void TooltipItemController::showDescription(const std::string& text) {
  txtContent->SetText(text);
  transMainTooltip->SetHeight(txtContent->PreferredHeight() + kHeightBesideDescription);
}

void TooltipItemController::showNote(const std::string& note, const Shared<PetModel>& pet) {
  rarity->SetActive(static_cast<bool>(pet));
  if (!pet) return txtQuantity->SetText(note);
  rarity->ShowRarity(pet->TypeRarity);
  const std::string element = Localised("branch_" + pet->Branch);
  txtQuantity->SetText(note.empty() ? element : element + "\n" + note);
}

void TooltipItemController::showButtons() {
  btnSeeMore->SetActive(offered.IsInBag && !listNameModule.empty());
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
  PlayButtonSound();
  if (transWayOfObtaining->ActiveSelf()) return closeWays();
  openWays();
}

void TooltipItemController::openWays() {
  createItemModule();
  btnSell->SetActive(false);
  Tweens::MoveLocalX(transMainTooltip, kAsideX, kSlideSeconds)
      .OnComplete(Bind(this, &TooltipItemController::revealWays));
}

void TooltipItemController::revealWays() {
  transWayOfObtaining->SetActive(true);
  transWayOfObtaining->SetScale(0);
  Tweens::Scale(transWayOfObtaining, 1, kGrowSeconds);
}

void TooltipItemController::closeWays() {
  transWayOfObtaining->SetActive(false);
  Tweens::MoveLocalX(transMainTooltip, 0, kSlideSeconds);
  btnSell->SetActive(offered.IsSell);
}

void TooltipItemController::createItemModule() {
  transContainerObtain->DestroyChildren();
  for (const std::string& module : listNameModule) {
    const Ref<Node> entry = PrefabsHelper::CloneGameObject(prefabWayOfObtianItem, transContainerObtain);
    entry->SetName(module);
    entry->GetInChildren<Text>(/*includeInactive=*/true)->SetText(Localised(module));
    entry->Get<Button>()->OnClick += Bind(this, &TooltipItemController::gotoModule, module);
  }
}

void TooltipItemController::gotoModule(const std::string& module) {
  // First, or it would sweep away the bubble with which a locked module answers.
  PopupController::Instance().HideAllPopup();
  TooltipConfigWayOfObtaining::OpenModuleByName(module);
  PlayButtonSound();
  onClose();
  BagItemManager::OnClose.Clear();
  MainGameController::Instance().HideBagItem();
}

}  // namespace vorn
