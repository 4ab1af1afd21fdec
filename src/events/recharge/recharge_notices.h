#pragma once

#include "engine/scene/component.h"

namespace vorn {

class EventRechargeController;

/// Makes every tab of the recharge event window fetch its data again at its next showing, when the window exists.
void DropRechargeWindowData();

// The recharge window's tabs whose screens are still to come: the growth fund, the treasure wheels and the arena's
// accumulation.

/// Shows the tab's screen.
void ShowMissingRechargeTab(int tab);
/// Makes the tab's screen fetch again.
void ResetMissingRechargeTab(int tab, const Ref<Component>& content);
/// A wheel of the window is turning.
bool RechargeWheelTurns(const EventRechargeController& window);

}  // namespace vorn
