/*
 * Treats the scroll bar's value as the carousel's position, with page i of n at i / (n - 1).
 * `scroll_pos` holds the value to settle on; `Update` rounds it to a page, pulls the bar a share
 * of the way there and resizes pages and dots. Swipes, dots and the automatic advance all choose a
 * page through `select`, which also reports it. `autoScroll` counts down in whole seconds and
 * starts over while the pointer holds the pages still.
 */
#include "ui/lists/swipe.h"

#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace vorn {

REGISTER_COMPONENT(Swipe)

namespace {

// The share of the remaining way that is covered in a frame.
constexpr float kPull = 0.1f;
constexpr float kTransitionSeconds = 1;
constexpr float kCurrentDotScale = 1.2f;
constexpr float kOtherScale = 0.8f;
/// How long a page that came by itself is shown before a press can be meant for it.
constexpr float kReactionSeconds = 1;

void growToward(const Ref<Node>& node, float scale) { node->SetScale(Lerp(node->Scale(), {scale, scale}, kPull)); }

// Used as a share of the remaining way, so a frame longer than a second lands on the page and not
// beyond it.
float transitionStep() { return std::min(Clock::DeltaTime(), 1.0f); }

}  // namespace

// `timeScroll` is counted down later, so the configured wait is kept here for each reset.
void Swipe::OnCreate() { initTimeScroll = timeScroll; }

// Hiding the carousel ends the routine, and with it any press.
void Swipe::OnEnable() {
  checkMouseDown = false;
  if (isAutoScroll) StartRoutine(autoScroll());
}

Routine Swipe::autoScroll() {
  while (true) {
    // From 5, the count reaches 0 in the fifth round, and the page turns after that round's wait,
    // at five seconds. The hold is tested again after the wait, as the pointer may have arrived
    // meanwhile.
    timeScroll = holdsStill() ? initTimeScroll : timeScroll - 1;
    co_await Seconds(1);
    if (timeScroll > 0 || holdsStill()) continue;
    turnPage(1);
    lastTurnByItself = Clock::RealTime();
    ResetTimerAutoSwipe();
  }
}

bool Swipe::pointerRestsOver() const {
  const Ref<Node> area = stillArea ? stillArea : GetNode();
  const Ref<Node> hit = Input::HitTest(Input::PointerPosition());
  return hit && hit->IsInside(area);
}

bool Swipe::holdsStill() const {
  return checkMouseDown || (pressBeganOver && Input::PointerHeld()) || pointerRestsOver();
}

bool Swipe::JustTurnedByItself() const {
  return lastTurnByItself >= 0 && Clock::RealTime() - lastTurnByItself < kReactionSeconds;
}

void Swipe::Update() {
  if (Input::PointerPressed()) pressBeganOver = pointerRestsOver();
  if (pages->ChildCount() == 0) return;
  if (runIt) {
    pullToward(btnNumber, transitionStep());
    time += Clock::DeltaTime();
    runIt = time <= kTransitionSeconds;
  }
  const int page = targetPage();
  if (!Input::PointerPressed()) pullToward(page, kPull);
  emphasise(page);
}

void Swipe::emphasise(int current) {
  for (int page = 0; page < pages->ChildCount(); ++page) {
    const bool isCurrent = page == current;
    growToward(pages->Child(page), isCurrent ? 1 : kOtherScale);
    const Ref<Node> dot = imageContent->Child(page);
    if (!dot) continue;
    growToward(dot, isCurrent ? kCurrentDotScale : kOtherScale);
    // `at` throws unless `imageDot` has both sprites.
    dot->Get<Image>()->SetSprite(imageDot.at(isCurrent ? 1 : 0));
  }
}

void Swipe::OnPointerDown(const PointerEvent& event) {
  // `targetPage` thus becomes the page nearest to where the press caught the bar.
  scroll_pos = scrollbar->Value();
  mouseDownPos = event.pressPosition;
  checkMouseDown = true;
}

void Swipe::OnPointerUp(const PointerEvent& event) {
  checkMouseDown = false;
  ResetTimerAutoSwipe();
  // A release at the same x is a tap and turns nothing. One to the left of the press goes to the
  // next page.
  if (event.position.x == mouseDownPos.x) return;
  turnPage(event.position.x < mouseDownPos.x ? 1 : -1);
  // The player made this turn, so a press right after it is not taken for a late one.
  lastTurnByItself = -1;
}

void Swipe::OnBeginDrag(const PointerEvent& event) {
  if (!checkMouseDown) OnPointerDown(event);
}

void Swipe::OnDrag(const PointerEvent& event) {
  const float hidden = pages->ScreenRect().width - pages->Parent()->ScreenRect().width;
  // Pages 1800 wide in a view of 600 hide 1200, so dragging 120 to the left adds 0.1 to the value.
  if (hidden > 0) scrollbar->SetValue(scrollbar->Value() - event.delta.x / hidden);
}

void Swipe::OnEndDrag(const PointerEvent& event) {
  // `OnPointerUp` clears the flag, so a release that arrives both ways turns one page, not two.
  if (checkMouseDown) OnPointerUp(event);
}

void Swipe::WhichBtnClicked(const Ref<Button>& dot) {
  // The dots must stand in the same order as the pages.
  select(dot->GetNode()->SiblingIndex());
  lastTurnByItself = -1;
  ResetTimerAutoSwipe();
  time = 0;
  runIt = true;
}

void Swipe::AutoScrollByBtnNumber(int page) {
  select(page);
  pullToward(page, transitionStep());
}

void Swipe::turnPage(int step) {
  const int count = pages->ChildCount();
  if (count < 2) return;
  const int next = btnNumber + step;
  const bool wraps = next < 0 || next >= count;
  AutoScrollByBtnNumber(!wraps ? next : step < 0 ? count - 1 : 0);
  // Past either end the bar jumps to the new page instead of sliding back across all the others.
  if (wraps) scrollbar->SetValue(scroll_pos);
}

void Swipe::select(int page) {
  btnNumber = page;
  scroll_pos = positionOf(page);
  actionGetNumberComplete(page);
}

void Swipe::pullToward(int page, float fraction) {
  scrollbar->SetValue(Lerp(scrollbar->Value(), positionOf(page), fraction));
}

float Swipe::positionOf(int page) const {
  const int gaps = pages->ChildCount() - 1;
  // A single page has no gaps to divide by.
  return gaps > 0 ? static_cast<float>(page) / static_cast<float>(gaps) : 0;
}

int Swipe::targetPage() const {
  // With 5 pages, 0.6 gives 2.4 and so page 2.
  return static_cast<int>(std::lround(Clamp01(scroll_pos) * static_cast<float>(pages->ChildCount() - 1)));
}

}  // namespace vorn
