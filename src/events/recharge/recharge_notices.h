#pragma once

namespace vorn {

/// Makes every tab of the recharge event window fetch its data again at its next showing, when the window exists.
void DropRechargeWindowData();

/// Shows a tab of the recharge window whose screen is still to come: the growth fund.
void ShowMissingRechargeTab(int tab);

}  // namespace vorn
