#pragma once

// When each player was last seen playing: at any request of theirs, and all the while one of their realtime
// connections is logged in. Guild members are shown online by it.

#include <cstdint>
#include <optional>
#include <string>

namespace vorn::sandbox {

/// The account, by its id, is playing now; for an account that plays by itself, such as a seeded one, at that time.
void MarkSeen(const std::string& accountId);
void MarkSeen(const std::string& accountId, int64_t at);
/// When the account was last seen: now while a connection of its name is logged in; absent when it never was.
std::optional<int64_t> LastSeen(const std::string& accountId);

// For the zones.

/// A realtime connection under the name has ended: an account that has been seen is seen last now.
void MarkGone(const std::string& name);

}  // namespace vorn::sandbox
