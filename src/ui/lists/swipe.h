#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class ScrollBar;

/// A paged carousel with a dot for each page. It moves the content of a sideways scroll view below it through that
/// view's scroll bar; the kit's `Carousel` is all of this put together.
class Swipe : public Component, public PointerHandler, public DragHandler {
 public:
  /// With the new page's index.
  Action<int> actionGetNumberComplete;

  /// The screen binds each dot to this.
  void WhichBtnClicked(const Ref<Button>& dot);
  void AutoScrollByBtnNumber(int page);
  void ResetTimerAutoSwipe() { timeScroll = initTimeScroll; }
  int getBtnNumber() const { return btnNumber; }
  /// While the pointer rests over this node (the carousel itself by default), or a press that began over it is down,
  /// the pages stay where they are, so that what the player aims at or presses is still there at the click.
  void KeepStillUnder(const Ref<Node>& area) { stillArea = area; }
  /// Whether the carousel has turned by itself so lately that a press now was aimed at the page before.
  bool JustTurnedByItself() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // A swipe may begin on a button of a page, which takes the press.
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  /// The dot of another page, and that of the current one.
  std::vector<Sprite> imageDot;
  /// The parent of the pages, and that of the dots.
  Ref<Node> pages, imageContent;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
  Routine autoScroll();
  void turnPage(int step);
  void select(int page);
  void pullToward(int page, float fraction);
  void emphasise(int current);
  float positionOf(int page) const;
  int targetPage() const;
  bool pointerRestsOver() const;
  bool holdsStill() const;

  Ref<ScrollBar> scrollbar;
  bool isAutoScroll = false;
  int timeScroll = 5;  // seconds to the next automatic advance
  FIELDS(imageDot, scrollbar, pages, imageContent, isAutoScroll, timeScroll)

  int initTimeScroll = 0;
  int btnNumber = 0;
  float scroll_pos = 0;
  bool runIt = false;  // a dot was tapped less than a second ago
  float time = 0;
  Vec2 mouseDownPos;
  bool checkMouseDown = false;
  Ref<Node> stillArea;
  bool pressBeganOver = false;
  double lastTurnByItself = -1;  // real seconds; below 0 before any turn
};

}  // namespace vorn
