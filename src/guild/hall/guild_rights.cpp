/*
 * Works out which buttons of the member menu a viewer gets, starting from a default that allows
 * viewing alone.
 */
#include "guild/hall/guild_rights.h"

#include "core/constants/game_constants.h"

namespace vorn::GuildRights {

MemberActions ForMember(int viewerRole, int memberRole, bool isSelf) {
  MemberActions actions;
  // A master looking at their own row matches neither branch and keeps the default.
  if (viewerRole == GameConstants::ROLE_GUILD_MASTER && !isSelf) {
    actions.demote = memberRole <= GameConstants::ROLE_GUILD_LEADER;
    actions.promote = true;
    actions.kick = memberRole == GameConstants::ROLE_GUILD_MEMBER;
  } else if (viewerRole == GameConstants::ROLE_GUILD_DEPUTY) {
    // A deputy can act on leaders and members, but not on the master or another deputy.
    actions.demote = memberRole == GameConstants::ROLE_GUILD_LEADER;
    actions.promote = actions.kick = memberRole == GameConstants::ROLE_GUILD_MEMBER;
  }
  return actions;
}

}  // namespace vorn::GuildRights
