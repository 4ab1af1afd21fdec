#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

/// A sandbox whose store holds, beside its own seeded players, so many more accounts, each with a guarded land, and so
/// many guilds of one member each: written straight into the stopped sandbox's file in bulk, which it then opens as the
/// store of an earlier run. Its player is a veteran without a guild.
class CrowdedSandbox {
 public:
  CrowdedSandbox(int accounts, int guilds);

  SandboxProcess& Sandbox() { return sandbox_; }
  SandboxCaller& Player() { return player_; }
  /// A name that one of the added accounts holds, and one that an added guild holds.
  static std::string AccountName(int index);
  static std::string GuildName(int index);

 private:
  SandboxProcess sandbox_;
  SandboxCaller player_;
};

/// One call of a command of the sandbox's route table.
struct RouteCall {
  std::string path;
  /// "get", "post" or "signed".
  std::string shape;
  JsonMap fields;
};

/// Every command of the sandbox's own route table, once without fields and once with the fields that many commands
/// read, so that a command goes as far as its look into the store.
std::vector<RouteCall> SweptCalls(SandboxProcess& sandbox);
/// Sends the call, and gives its envelope; logs in again first when an earlier call has ended the session.
JsonMap Send(SandboxCaller& caller, const RouteCall& call);
/// How much the sandbox's store has read since it started.
int64_t StoreReading(SandboxProcess& sandbox);

}  // namespace vorn
