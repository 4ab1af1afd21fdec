#pragma once

#include "core/realtime_object.h"

namespace vorn::sandbox {

/// Stamps a chat entry with the time, keeps it in its channel's history and sends it to all who may read it: the guild
/// of its "club_id" on the guild channel, everybody on the others.
void PostToChat(const RealtimeObject& entry);

}  // namespace vorn::sandbox
