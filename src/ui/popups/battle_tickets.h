#pragma once

#include <string>

namespace vorn {

/// The server's answer to battle tickets bought through `ShowBuyBattleTicket`: takes the waiting overlay down and, when
/// the server sold them, shows what it gave and spends what the order cost, for `module`. False when it did not.
bool TakeBoughtTickets(const std::string& result, const std::string& module);

}  // namespace vorn
