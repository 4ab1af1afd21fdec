/*
 * Shows one achievement tier as a row with its gifts, progress, title and one of three endings:
 * the done mark, the go button or the claim button. InitData copies what the row needs from the
 * tier, and clicks are passed to the callbacks that the screen has set.
 */
#include "rewards/achievement_item.h"

#include <algorithm>
#include <cmath>

#include "boot/localised.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(AchievementItem)

using enum Enums::StatusReceive;

namespace {

constexpr int kItemsThatFit = 2;

/// Whole percents, never past full; a tier that needs nothing is full.
float filled(int current, int max) {
  if (max <= 0) return 1;
  // Rounding down keeps an unfinished tier short of full: 199 of 200 gives 0.99, and 5 of 4 is cut
  // from 1.25 to 1. Converting to double first keeps the multiplication by 100 from overflowing an
  // int.
  return std::min(std::floor(static_cast<double>(current) * 100 / max) / 100, 1.0);
}

}  // namespace

void AchievementItem::OnCreate() {
  // The id and key are read at the time of the click, so these hooks stay right when InitData
  // gives the row another tier.
  btnReceive->OnClick += [this] { OnClickReceiveGift(id); };
  btnGo->OnClick += [this] { OnClickGoToModule(key); };
}

void AchievementItem::InitData(const Goal& tier) {
  key = tier.Key;
  id = tier.Id;
  complete = tier.Complete;
  Status = tier.Status;

  // Emptied first, so that a row filled again does not keep the gifts of its former tier.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(tier.Gift, transGiftContainer);
  // Two gifts fit without scrolling; a third switches it on.
  scrollGift->SetHorizontal(static_cast<int>(GiftManager::ConvertTolistGift(tier.Gift).size()) > kItemsThatFit);

  txtProgress->SetText(fmt::format("{}/{}", tier.Current, tier.Max));
  transProgress->SetScale(Vec2{filled(tier.Current.Value(), tier.Max.Value()), 1});
  txtTitle->SetText(Localised(key, tier.Max));

  // All three are hidden before one is chosen, so filling a row again cannot leave two showing.
  btnGo->SetActive(false);
  btnReceive->SetActive(false);
  transComplete->SetActive(false);
  // Completion is tested first and wins over progress, so a completed tier offers neither button.
  if (complete) return transComplete->SetActive(true);
  if (tier.Current < tier.Max) return btnGo->SetActive(true);
  // A claimable tier gets its button through WaitEndFrame, any other status gets it directly. The
  // screen checks for Claim again before it sends anything.
  if (Status == Claim) {
    GameExtension::WaitEndFrame(this, [button = btnReceive] { button->SetActive(true); });
  } else {
    btnReceive->SetActive(true);
  }
}

std::string AchievementItem::Title() const { return txtTitle->GetText(); }

}  // namespace vorn
