/*
 * Fills an equipment cell and passes its taps on. `InitData` comes first and leaves the cell deaf
 * to taps, so a handler is added after it, each time the cell is filled anew. The picture and the
 * stars follow when the icon has loaded.
 */
#include "ui/rewards/equip_item_controller.h"

#include "app/sound_controller.h"
#include "boot/image_pet_helper.h"
#include "core/config/equip_model.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/evolve_sprite.h"

namespace vorn {

REGISTER_COMPONENT(EquipItemController)

namespace {

constexpr float kIconScale = 0.8f;
constexpr float kAlertScale = 1.3f;
constexpr int kAllMarks = 99;
constexpr int kBlockedTutorialStep = 5200;

}  // namespace

void EquipItemController::OnCreate() { btnSelect->OnClick += Bind(this, &EquipItemController::OnClickItem); }

void EquipItemController::InitData(int id, int count) {
  idItem = id;
  quantity = count;
  equipMod = GameUtilities::GetEquipModelById(id);
  if (!equipMod) Log::Warning("Unknown equipment {}", id);
  // An earlier handler stays stored, but no tap reaches it until `AddEventClickItem` raises this
  // again.
  isCanClick = false;
  SetVisibleAlertPoint(false);
  txtQuantity->SetText(count == 0 ? "" : std::to_string(count));
  ImagePetHelper::LoadEquipIcon(id, Bind(this, &EquipItemController::showIcon));
}

void EquipItemController::showIcon(const Sprite& picture) {
  imgIcon->SetSprite(picture);
  imgIcon->SetColor(Color::White());
  imgIcon->SetNativeSize();
  imgIcon->GetNode()->SetScale(kIconScale);
  // The model is looked up before the icon is asked for, so it is ready here; an unknown id shows
  // 0 stars.
  transStar->Get<EvolveSprite>()->ShowNumber(equipMod ? equipMod->Star.Value() : 0, {}, true, kAllMarks, false);
}

void EquipItemController::AddEventClickItem(Action<int> handler) {
  isCanClick = true;
  // Replaces the handler before it, so one tap runs just the latest.
  OnClickItemAction = std::move(handler);
}

void EquipItemController::SetVisibleAlertPoint(bool visible, const Sprite& sprite) {
  // With no sprite given, the mark keeps the picture it has, which may be one set by an earlier
  // call.
  if (sprite) transAlert->Get<Image>()->SetSprite(sprite);
  transAlert->SetActive(visible);
  transAlert->SetScale(kAlertScale);
}

void EquipItemController::OnClickItem() {
  if (!isCanClick || TutorialState::CheckBlockByTutorial(kBlockedTutorialStep)) return;
  btnSelect->GetComponent<EffectScaleClick>()->RunEffectPointClick(0.9f, 0.1f);
  OnClickItemAction(idItem);
  PlayButtonSound();
}

}  // namespace vorn
