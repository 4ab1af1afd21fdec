/*
 * Draws a badge for a given level or the player's own, greyed below level 1, and makes a tap on it
 * open the VIP screen.
 */
#include "rewards/vip_icon_title.h"

#include "app/main_game_controller.h"
#include "boot/sprite_atlas_helper.h"
#include "core/player/tutorial_state.h"
#include "core/player/vip_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(VipIconTitle)

void VipIconTitle::InitData(int level, Action<> beforeShowVip) {
  const int vip = level == kOwnLevel ? VipHelper::VipLevel() : level;
  imageVip->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, vip < 1 ? "bgVip_0" : "bgVip"));
  txtVip->SetText(fmt::format("VIP {}", vip));
  if (vip < 1) {
    GameExtension::GrayColor(txtVip);
    txtVip->SetOutlineEnabled(true);
  } else {
    GameExtension::NormalColor(txtVip);
  }
  // Assigned rather than added, so calling InitData again replaces the handler. The tap asks for
  // kOwnLevel whatever level the badge shows.
  effectScaleClick->HandleClick = [beforeShowVip] {
    if (TutorialState::STEP_TUTORIAL >= 1) return;
    beforeShowVip();
    MainGameController::Instance().ShowVip(kOwnLevel);
  };
}

}  // namespace vorn
