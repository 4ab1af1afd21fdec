#pragma once

namespace vorn {

/// Makes every tab of the recharge event window fetch its data again at its next showing, when the window exists.
void DropRechargeWindowData();

}  // namespace vorn
