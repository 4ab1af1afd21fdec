/*
 * Lists a claimed gift's entries in a panel and, on confirmation, empties and hides it before
 * telling the listeners. The two events are static, so their listeners do not belong to one panel
 * and are cleared on reload.
 */
#include "campaign/lobby/campaign_gift_panel.h"

#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/gift_key.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/scene.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CampaignGiftPanel)
ON_RELOAD(CampaignGiftPanel::DisposeEvent)

void CampaignGiftPanel::DisposeEvent() {
  OnActionConfirm.Clear();
  OnComplete.Clear();
}

void CampaignGiftPanel::OnShowGift(const JsonMap& gift) {
  SetActive(true);
  GameUtilities::ClearTransform(transContent);
  std::vector<JsonMap> entries = GiftManager::ConvertTolistGift(gift);
  const auto isOther = [](const JsonMap& entry) { return !entry.ContainsKey(GiftKey::PET_EQUIP); };
  // Pet equipment goes last and in reverse order, while the rest keeps its order: gold, E1, gem,
  // E2 becomes gold, gem, E2, E1.
  std::reverse(std::stable_partition(entries.begin(), entries.end(), isOther), entries.end());
  for (const JsonMap& entry : entries) GiftManager::Instance().AddGiftToParent(entry, transContent);
  OnComplete();
}

void CampaignGiftPanel::OnConfirmClick() {
  PlayButtonSound();
  // The step is read before the listeners run, so one that moves the tutorial on cannot change
  // what is logged.
  const bool inTutorial = TutorialState::STEP_TUTORIAL == 1900;
  GameUtilities::ClearTransform(transContent);
  SetActive(false);
  OnActionConfirm();
  if (inTutorial) VornSDKController::Instance().LogEvent("newbie_b07_2_Campaign_Claim_gift");
}

}  // namespace vorn
