/*
 * Fills an equipment tooltip from the model found by id and passes button presses back to its
 * opener. InitData hides the sell, change and disrobe buttons, so handlers are added after it:
 * adding one also shows its button. Hiding the tooltip forgets the handlers through OnDisable, so
 * an opener adds them again for the next showing. Changing and disrobing close the tooltip, while
 * selling leaves it open.
 */
#include "pets/tooltips/tooltip_equip_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/image_pet_helper.h"
#include "boot/prefabs_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/equip_model.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/tooltips/equip_texts.h"
#include "ui/tooltips/tooltip_config_way_of_obtaining.h"
#include "ui/tooltips/ways_of_obtaining_panel.h"
#include "ui/widgets/evolve_sprite.h"

namespace vorn {

REGISTER_COMPONENT(TooltipEquipController)

namespace {

constexpr int kAllStars = 99;
constexpr float kIconScale = 0.64f;

}  // namespace

void TooltipEquipController::InitData(int id, const Shared<UserPet>& uPet, const std::string& note) {
  idItem = id;
  equipMod = GameUtilities::GetEquipModelById(id);
  // This also closes a tooltip that still shows an earlier item; idItem already holds the new id
  // by then.
  if (!equipMod) return OnCloseTooltip();
  SetActive(true);
  // The icon stays hidden until setImage receives its sprite, so the previous item's picture is
  // not seen meanwhile.
  for (const Ref<Node>& part : {btnDisrobing, btnSell, btnChange, imgIcon->GetNode()}) part->SetActive(false);
  txtName->SetText(equipMod->Name);
  txtType->SetText(EquipSlotName(equipMod->Type));
  txtNote->SetText(note);
  starRow->ShowNumber(equipMod->Star.Value(), {}, true, kAllStars, false);
  showLines(EquipStatLines(*equipMod), transStats);
  showBonus(uPet);
  StartRoutine(ImagePetHelper::downloadIconEquip(id, Bind(this, &TooltipEquipController::setImage)));

  transWayOfObtaining->Reset(transMainTooltip);
  listNameModule = TooltipConfigWayOfObtaining::GetModuleNameByItemType("equip");
  // The button needs both a known source for equipment and an open bag.
  btnSeeWayOfObtain->SetActive(!listNameModule.empty() && MainGameController::Instance().bagItemManager.IsOpen());
  AddActionBack(Bind(this, &TooltipEquipController::OnCloseTooltip));
}

void TooltipEquipController::showLines(const std::vector<std::string>& lines, const Ref<Node>& container) const {
  // The containers are reused by each InitData, so the rows of the previous item have to go first.
  container->DestroyChildren();
  for (const std::string& line : lines) {
    PrefabsHelper::CloneGameObject(prefabTextRow, container)->Get<Text>()->SetText(line);
  }
}

void TooltipEquipController::showBonus(const Shared<UserPet>& pet) {
  // A pet without equipBonus is treated like no pet: the bonuses then come from the item's own
  // quality and star.
  const JsonMap bonuses = pet && pet->equipBonus
                              ? pet->equipBonus->DataBonusSet
                              : DataUpgradeConfig::GetBonusEquip(equipMod->Quality.Value(), equipMod->Star.Value());
  transBonus->SetActive(static_cast<bool>(bonuses));
  showLines(SetBonusLines(bonuses), transBonusLines);
}

void TooltipEquipController::setImage(const Sprite& picture) {
  imgIcon->SetActive(true);
  imgIcon->SetSprite(picture);
  // The native size is that of the sprite, so this follows SetSprite. A picture 100 wide ends up
  // 64 wide after scaling.
  imgIcon->SetNativeSize();
  imgIcon->GetNode()->SetScale(kIconScale);
}

void TooltipEquipController::OnCloseTooltip() {
  SetActive(false);
  RemoveBasicModule();
}

void TooltipEquipController::AddEventClickChange(const Action<int>& handler) {
  ActionClickChange += handler;
  btnChange->SetActive(true);
}

void TooltipEquipController::AddEventClickDisrobing(const Action<int>& handler) {
  ActionClickDisrobing += handler;
  btnDisrobing->SetActive(true);
}

void TooltipEquipController::AddEventClickSell(const Action<int>& handler) {
  ActionClickSell += handler;
  btnSell->SetActive(true);
}

// The buttons stay as they are, so checkHaveButton can still return true after this.
void TooltipEquipController::RemoveAllAction() {
  ActionClickSell.Clear();
  ActionClickDisrobing.Clear();
  ActionClickChange.Clear();
}

bool TooltipEquipController::checkHaveButton() const {
  return btnSell->ActiveSelf() || btnDisrobing->ActiveSelf() || btnChange->ActiveSelf();
}

void TooltipEquipController::handOverSlot(const Action<int>& handlers) {
  PlayButtonSound();
  // The handlers run before the close, because closing clears the very list that this reference
  // points to.
  handlers(equipMod->Type);
  OnCloseTooltip();
}

void TooltipEquipController::OnClickSell() {
  PlayButtonSound();
  ActionClickSell(idItem);
}

void TooltipEquipController::onSeeWayOfObtaining() {
  transWayOfObtaining->Toggle(transMainTooltip, listNameModule, Bind(this, &TooltipEquipController::OnCloseTooltip));
}

}  // namespace vorn
