/*
 * Draws a passive's icon as locked and grey or as open with its level, and uses the same flag to
 * decide whether a tap reports the passive or explains the lock.
 */
#include "pets/guardian/ug_item_skill.h"

#include "boot/localised.h"
#include "core/utilities/views.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(UGItemSkill)

void UGItemSkill::VisibleIconLock(bool locked) {
  isLock = locked;
  transLock->SetActive(isLock);
  TxtLevel->SetActive(!isLock);
  if (isLock) return GameExtension::GrayColor(ImgSkill);
  GameExtension::NormalColor(ImgSkill);
}

void UGItemSkill::onPress() {
  if (isLock) return PopupController::Instance().ShowAlertBubble(Localised("skill_not_activated"));
  OnClick(IdSkill);
}

}  // namespace vorn
