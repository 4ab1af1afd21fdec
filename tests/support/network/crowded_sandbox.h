#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vorn {

/// A stopped sandbox's store file, written behind the store's back in one transaction: documents are added as they
/// are, and `Commit` drops the kept orders and lookups, so that the store fills them anew as it next opens, as it
/// does for a store of a sandbox that kept none; they would miss what was added otherwise.
class StoreFile {
 public:
  explicit StoreFile(const std::string& file);
  StoreFile(const StoreFile&) = delete;
  ~StoreFile();

  void Add(const char* collection, const std::string& key, const JsonMap& document);
  /// Sets the store's counter of that name (see NextNumber) to the number where it is lower, as the documents that took
  /// ids up to it would have left it.
  void Count(const std::string& counter, int64_t number);
  void Commit();

 private:
  void run(const std::string& sql);

  sqlite3* database_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

/// A sandbox whose store holds, beside its own seeded players, so many more accounts, each with a guarded land, and so
/// many guilds of one member each: written straight into the stopped sandbox's file in bulk, which it then opens as the
/// store of an earlier run. Each added account holds as many live sessions as an account may, and the sandbox a token
/// for each of them, as their clients would leave. Its player is a veteran without a guild.
class CrowdedSandbox {
 public:
  CrowdedSandbox(int accounts, int guilds);

  SandboxProcess& Sandbox() { return sandbox_; }
  SandboxCaller& Player() { return player_; }
  /// A name that one of the added accounts holds, and one that an added guild holds.
  static std::string AccountName(int index);
  static std::string GuildName(int index);
  /// The id of an added guild, the oldest first; a guild founded later has a higher one.
  static std::string GuildId(int index);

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
