#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// Lives on the node of every screen that a slot holds, however it was made. A registered screen switched on while
/// the answer to something asked before the battle that has the window is handled (`Asking`), whether by its opener,
/// its own `SetActive`, a fill that shows it or a popup's showing, would stand over the battle and take its taps: it
/// closes at once instead, before it is drawn, unless it stays for a battle.
class ScreenShowing : public Component {
 private:
  void OnEnable() override;
};

}  // namespace vorn
