#pragma once

#include <vector>

#include "engine/anim/ease_names.h"
#include "engine/scene/component.h"

namespace vorn {

class WrapList;

/// One reel of the slot machine: symbols that repeat without end, rolled so that a chosen one stops on the pivot after
/// whole cycles, the symbols near the pivot enlarged as they pass, with a tick as they do.
class SlotMachineRollController : public Component {
 public:
  /// Raised by every reel whenever one of its rolls ends; the slot machine sets it, replacing what was there.
  static inline Action<> OnRollComplete;

  /// Puts symbol `index` on the pivot quickly, and keeps the tick sound.
  void OnSetStart(int index, Action<> cbSoundAction);
  /// Rolls `loop` whole cycles and on to symbol `indexResult`, in `timeRun` seconds, then raises `OnRollComplete`.
  void OnAutoRoll(int indexResult, float timeRun, int loop);
  /// Puts symbol `index` on the pivot at once.
  void SetContentInPivot(int index);
  /// The content's offset that puts symbol `index` on the pivot; 0 without a pivot or symbols.
  float GetAnchoredPositionForPivot(int index) const;
  /// Replaces the symbols; each takes the pivot's size.
  void SetNewItems(const std::vector<Ref<Node>>& newItems);

  bool IsRun() const { return isRun; }
  const std::vector<Ref<Node>>& Items() const;
  /// Along the reel, from the pivot to where symbol `index` stands now.
  float DistanceToPivot(int index) const;

 private:
  void OnCreate() override;
  void Update() override;
  float placeOf(const Ref<Node>& item) const;
  float pivotPlace() const;

  Ref<WrapList> content;
  Ref<Node> pivot;
  Ease animationCurve = Ease::OutCubic;
  int indexStart = 6;
  float waitForContentSet = 0.1f;
  float delayTimeSound = 0.04f;
  FIELDS(content, pivot, animationCurve, indexStart, waitForContentSet, delayTimeSound)

  float sizeContent = 0;
  bool isRun = false;
  Action<> actionSoundPlay;
  double nextSound = 0;
  float initMovementDirection = 1;
  float pastPosition = 0;
  Tween roll;
};

}  // namespace vorn
