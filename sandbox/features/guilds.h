#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json.h"
#include "core/realtime_object.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/store.h"

namespace vorn::sandbox {

/// Fills a call for members that the author posts to the world chat with their own guild's record from the store, or
/// refuses it when they have no guild to recruit for.
void PrepareRecruitment(const Account& author, const RealtimeObject& entry);
/// The guild document of which the player is a member, or else refuses the command with "not_join_club".
JsonMap RequireGuild(const Account& player);
/// The id of the guild that the player last left or was sent from; empty when there is none.
std::string GuildLeftLast(const Account& player);

/// The guilds of each server, oldest first: those that a ranking shows at its start when it has not met them yet.
extern const DocumentOrder kGuildsByAge;
/// The group of a server's guilds in a kept order of what they did in one week: the server and the week make it. None
/// for a week that no group can hold.
std::optional<int64_t> GuildWeekGroup(int64_t serverId, int64_t week);
template <WholeNumber T>
std::optional<int64_t> GuildWeekGroup(Clamped<T> serverId, Clamped<T> week) {
  return GuildWeekGroup(static_cast<int64_t>(serverId), static_cast<int64_t>(week));
}

}  // namespace vorn::sandbox
