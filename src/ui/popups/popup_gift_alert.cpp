/*
 * Shows a received item as a short animation that needs no input. ShowGift fills in the text and
 * icon, starts the growth and the fade-in together, and schedules floatAway, which ends by
 * destroying the node, so an instance serves for one showing.
 */
#include "ui/popups/popup_gift_alert.h"

#include "core/utilities/formatting.h"
#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {

REGISTER_COMPONENT(PopupGiftAlert)

namespace {

constexpr float kStartScale = 0.3f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kHoldSeconds = 0.6f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kRiseHeight = 100;

}  // namespace

void PopupGiftAlert::OnFirstFrame() { GetNode()->SetLocalPosition({}); }

void PopupGiftAlert::ShowGift(const std::string& type, const JsonMap& data, int64_t quantity, float scale) {
  SetActive(true);
  // A quantity of zero or less shows the name without a count.
  const std::string count = quantity > 0 ? "x" + GameUtilities::ShortCutNumber(quantity) : "";
  textName->SetText(count + "  " + NameItemConfig::GetNameByItemType(type, data));
  itemView->InitData(type, data, 0, scale);

  GetNode()->SetScale(kStartScale);
  Tweens::Scale(GetNode(), 1, kGrowSeconds).SetEase(Ease::OutBack);
  effectFader->SetAlpha(0);
  effectFader->FadeIn(kGrowSeconds);
  // Growth takes 0.3 s and the hold 0.6 s, so the rise starts at 0.9 s and the node goes at about
  // 1.4 s.
  Tweens::Delay(this, kGrowSeconds + kHoldSeconds, Bind(this, &PopupGiftAlert::floatAway));
}

void PopupGiftAlert::floatAway() {
  effectFader->FadeOut(kRiseSeconds);
  Tweens::MoveLocalY(GetNode(), kRiseHeight, kRiseSeconds).OnComplete(Bind(GetNode(), &Node::Destroy));
}

}  // namespace vorn
