#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// Lives on the node of every screen that a slot holds, however it was made, and of whatever is put on a
/// `ShowingLayer`. A node switched on while the answer to something asked before the battle that has the window is
/// handled (`Asking`), whether by its opener, its own `SetActive`, a fill that shows it or a popup's showing, would
/// stand over the battle and take its taps: it closes at once instead, before it is drawn, unless it stays for a
/// battle. One that no registration names, such as a bubble, a reward's toast or VIP points, is destroyed.
class ScreenShowing : public Component {
 private:
  void OnEnable() override;
};

/// Sits on a canvas that anything may be put on, as the popup canvas is: whatever is put there carries a
/// `ScreenShowing` from that moment, so it is held to the battle window's rule however it was made, and nobody who puts
/// something there need say so.
class ShowingLayer : public Component {
 public:
  /// As a battle takes the window, every layer loses what stands on it and no registration names; a registered screen
  /// there has given way through its registration (`ScreenRegistry::GiveWayToBattle`).
  static void GiveWayToBattle();

 private:
  void OnChildAdded(const Ref<Node>& child) override;
};

}  // namespace vorn
