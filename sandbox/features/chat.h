#pragma once

#include "core/realtime_object.h"

namespace vorn::sandbox {

/// Stamps a chat entry with the time, keeps it in its channel's history and sends it to all who may read it: the guild
/// of its "club_id" on the guild channel, everybody on the others.
void PostToChat(const RealtimeObject& entry);

struct ZoneRequest;
/// Passes a notice of the sender's guild to the player that it names on that zone, provided that the guild has just
/// taken them in ("join_guild") or thrown them out ("kick_member").
void RelayGuildNotice(const ZoneRequest& request, const char* zone);

}  // namespace vorn::sandbox
