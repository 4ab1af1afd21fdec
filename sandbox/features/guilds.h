#pragma once

#include <string>

#include "core/json.h"
#include "core/realtime_object.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// Fills a call for members that the author posts to the world chat with their own guild's record from the store, or
/// refuses it when they have no guild to recruit for.
void PrepareRecruitment(const Account& author, const RealtimeObject& entry);
/// The guild document of which the player is a member, or else refuses the command with "not_join_club".
JsonMap RequireGuild(const Account& player);
/// The id of the guild that the player last left or was sent from; empty when there is none.
std::string GuildLeftLast(const Account& player);

}  // namespace vorn::sandbox
