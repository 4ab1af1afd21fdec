#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace vorn {

/// The one place where a spend reaches the player's holdings. An answer of the server that spends carries, under
/// "balances", what each holding that it took from stands at before its gifts, written as a gift dictionary; every
/// command's answer passes here before its callback, which then shows and adds the gifts as ever. No screen takes a
/// price of its own.
namespace AnswerBalances {

/// Sets each holding that the balances name, whole or not at all: a balance beyond its holding's width refuses the
/// answer, as a broken answer is refused, and every holding keeps its value. The server numbers the answers that carry
/// balances, and a holding that a later-numbered answer has set already, which came first, keeps its value. What a
/// currency falls by is reported as spent by `command`.
void Take(const JsonMap& balances, int64_t number, const std::string& command);

/// What a counter that the balances of the answer being handled set ("gem", "fame_coin") stood at before them, for what
/// a screen reckons from the fall, as points for what was spent. None when the answer set no such counter.
std::optional<int64_t> Before(std::string_view kind);

}  // namespace AnswerBalances
}  // namespace vorn
