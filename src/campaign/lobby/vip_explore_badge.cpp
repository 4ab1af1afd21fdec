/*
 * Shows the VIP level and its explore bonus, and opens the VIP screen on a tap outside the
 * tutorial.
 */
#include "campaign/lobby/vip_explore_badge.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/player/tutorial_state.h"
#include "core/player/vip_helper.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rewards/vip_controller.h"

namespace vorn {

REGISTER_COMPONENT(VipExploreBadge)

void VipExploreBadge::OnCreate() { btnVip->OnClick += Bind(this, &VipExploreBadge::onVip); }

void VipExploreBadge::Refresh() {
  const int level = VipHelper::vipLevel;
  // Below level 1 there is no record to look up, and the bonus is shown as zero.
  const Shared<VipHelper::VipData> vip = level >= 1 ? VipHelper::GetVipDataByLevel(level) : nullptr;
  txtLevelVip->SetText(Localised("vip_level", level));
  txtVipPrivilege->SetText(fmt::format("+{}%", vip ? vip->BenefitModule.GetFloat("explore_gift") : 0));
}

void VipExploreBadge::onVip() {
  PlayButtonSound();
  if (TutorialState::STEP_TUTORIAL >= 1) return;
  // Added past the tutorial check, so an ignored tap leaves no hook behind, and before ShowVip, so
  // the hook is in place however soon the screen opens.
  VipController::OnComplete += OnVipShown;
  MainGameController::Instance().ShowVip(-1);
}

}  // namespace vorn
