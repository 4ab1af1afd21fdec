#pragma once

#include "core/realtime_object.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// Fills a call for members that the author posts to the world chat with their own guild's record from the store, or
/// refuses it when they have no guild to recruit for.
void PrepareRecruitment(const Account& author, const RealtimeObject& entry);

}  // namespace vorn::sandbox
