#pragma once

#include <string>

#include "core/json.h"
#include "tests/support/game.h"
#include "tests/support/network/sandbox_caller.h"

namespace vorn {

/// The veteran's own guild, seeded first; the client's account is its master.
inline constexpr const char* kVeteranGuild = "1";
inline constexpr const char* kClientAccount = "1001_1";

/// Before the client starts: the client's account is in no guild.
void LeaveSeededGuild(Game& game);

/// Types the text into the field in place of what it holds.
void Retype(Game& game, const Locator& field, const std::string& text);

/// The sandbox's guild document.
JsonMap GuildDocument(Game& game, const std::string& id);
/// The role of the account in that guild; 0 when it is no member.
int RoleIn(Game& game, const std::string& guildId, const std::string& accountId);

/// The row of a list whose "txtName" shows the name; empty when none does.
Ref<Node> RowNamed(Game& game, const std::string& rowTap, const std::string& name);

/// A second player: a new veteran account without a guild, driven over the sandbox's HTTP API.
struct SecondPlayer {
  explicit SecondPlayer(Game& game);

  std::string AccountId() const { return userId + "_1"; }
  JsonMap Signed(const std::string& path, const JsonMap& fields = {}) { return caller.Signed(path, fields); }

  SandboxCaller caller;
  std::string userId;
};

}  // namespace vorn
