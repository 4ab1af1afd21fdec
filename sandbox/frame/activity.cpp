#include "sandbox/frame/activity.h"

#include "sandbox/frame/clock.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

/// A small document of its own for each account, so that marking a request does not write the account itself.
JsonMap seenOf(const std::string& accountId) { return Document("seen", accountId); }

}  // namespace

void MarkSeen(const std::string& accountId) { MarkSeen(accountId, Now()); }

void MarkSeen(const std::string& accountId, int64_t at) { seenOf(accountId).Set("at", at); }

std::optional<int64_t> LastSeen(const std::string& accountId) {
  if (IsConnected(accountId)) return Now();
  const JsonMap seen = seenOf(accountId);
  if (!seen.ContainsKey("at")) return std::nullopt;
  return seen.GetLong("at").Value();
}

void MarkGone(const std::string& name) {
  if (const JsonMap seen = seenOf(name); seen.ContainsKey("at")) seen.Set("at", Now());
}

}  // namespace vorn::sandbox
