#pragma once

#include <cstdint>
#include <string>

#include "core/enums.h"
#include "core/json.h"
#include "engine/base/action.h"

namespace vorn {

/// The steps that the mall's shops share when the player buys.
namespace ShopPurchase {

/// The bubble for too few gems, whose button opens the cash shop on its gem tab.
void ShowGemShortage();
/// "confirm_buy_item" with the price and the localised price type; only the confirm button goes on.
void Confirm(int64_t price, const std::string& priceType, Action<> onConfirm);
/// False, after the bubble, when the player has less than `price` of gold, gems, legend stones or arena coins. Any
/// other price type passes.
bool CheckMarketBalance(const std::string& priceType, int64_t price);
/// Shows the new stock of one counter on the top bar, when there is one.
void RefreshTopBar(Enums::InfoUserView kind);
/// Gold and gems, whose "+" leave the mall for the buy-gold screen and the cash shop.
void ShowMarketTopBar();
/// Clears the mall's close action and closes it: for a screen that the mall has opened, once it has opened.
void LeaveMall();

}  // namespace ShopPurchase

}  // namespace vorn
