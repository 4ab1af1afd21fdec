/*
 * Scrolls queued messages one at a time: a finished scroll drops its message, hides the strip and,
 * after a pause, starts the next.
 */
#include "ui/popups/broadcast_ticker.h"

#include "engine/anim/tween.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(BroadcastTicker)

namespace {

constexpr float kEdge = 400;
constexpr float kOvershoot = 50;
constexpr float kLongTextWidth = 1500;
constexpr float kLongTextSeconds = 15;
constexpr float kShortTextSeconds = 8;
constexpr float kGapSeconds = 1;

}  // namespace

void BroadcastTicker::Enqueue(std::string message) {
  listMsgBroadCast.push_back(std::move(message));
  // The message on screen stays in the list until its scroll ends, so a size of 1 means that none
  // is scrolling.
  if (listMsgBroadCast.size() == 1) scrollNext();
}

void BroadcastTicker::scrollNext() {
  // A message that comes during the pause starts at once; the delay still pending then finds
  // `scrolling` set and does nothing.
  if (scrolling || listMsgBroadCast.empty()) return;
  scrolling = true;
  SetActive(true);
  txtBroadCast->SetText(listMsgBroadCast.front());
  txtBroadCast->GetNode()->SetLocalPosition({kEdge, 0});

  const float width = txtBroadCast->PreferredWidth();
  const float seconds = width > kLongTextWidth ? kLongTextSeconds : kShortTextSeconds;
  // A text 600 wide takes 8 seconds from 400 to -1050.
  Tweens::MoveLocalX(txtBroadCast->GetNode(), -kEdge - width - kOvershoot, seconds)
      .SetEase(Ease::Linear)
      .OnComplete(Bind(this, &BroadcastTicker::onScrolled));
}

void BroadcastTicker::onScrolled() {
  scrolling = false;
  listMsgBroadCast.erase(listMsgBroadCast.begin());
  SetActive(false);
  Tweens::Delay(this, kGapSeconds, Bind(this, &BroadcastTicker::scrollNext));
}

}  // namespace vorn
