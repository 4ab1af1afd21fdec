/*
 * Turns a user and a server into one account document and hands out maps that share its nodes, so
 * that a Set on what Info or State returns changes the account itself. Open fills a new document
 * from the presets registered by then, Find only looks, and At rebuilds a partial document from
 * chosen paths. Settings and mailbox live under the same id in collections of their own, and
 * MovePartsApart carries them there from accounts that still hold them inside.
 */
#include "sandbox/frame/account.h"

#include <algorithm>
#include <stdexcept>

#include "sandbox/frame/clock.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/tables.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kAccounts = "accounts";
/// The collection of the accounts' settings, each under its account's id.
constexpr const char* kSettings = "settings";
/// The collection of the accounts' mailboxes, likewise.
constexpr const char* kMailboxes = "mailboxes";
/// Where an account holds its server's id, which groups the kept orders and lookups of the accounts by server.
constexpr const char* kServerPath = "$.info.server_id";

// Goes through the presets once for each stage, so that every Base preset has run before the first
// Feature one, whatever order they were registered in. Within a stage the order of registration
// holds.
void applyPresets(const Account& account) {
  const MutedSignals muted;
  for (const Preset::Stage stage : {Preset::Stage::Base, Preset::Stage::Feature}) {
    for (const Preset& preset : Registered<Preset>()) {
      if (preset.kind == options.account && preset.stage == stage) preset.apply(account);
    }
  }
}

/// The keys of a path such as "$.features.arena"; only such paths can be put back together into a document.
std::vector<std::string> pathSteps(const std::string& path) {
  if (!path.starts_with("$.") || path.find_first_of("[]*\"") != std::string::npos) {
    throw std::invalid_argument("not a path of keys: " + path);
  }
  std::vector<std::string> steps;
  // The bound is <= so that a last empty key is still seen: "$.a." comes back with start 4, equal
  // to the size, finds dot equal to start and throws. "$.features.arena" gives "features" and
  // "arena". The result therefore holds at least one step.
  for (size_t start = 2, dot = 0; start <= path.size(); start = dot + 1) {
    dot = std::min(path.find('.', start), path.size());
    if (dot == start) throw std::invalid_argument("not a path of keys: " + path);
    steps.push_back(path.substr(start, dot - start));
  }
  return steps;
}

// ChildMap makes the maps that are missing on the way and returns those already there, so two
// paths under "features" end up in one map. Needs at least one step, which pathSteps ensures.
void placeAt(const JsonMap& document, const std::vector<std::string>& steps, const JsonValue& value) {
  JsonMap parent = document;
  for (size_t step = 0; step + 1 < steps.size(); ++step) parent = ChildMap(parent, steps[step]);
  parent.Set(steps.back(), value);
}

/// A document that holds only what was read of an account, each value at its path.
JsonMap documentOf(const std::vector<std::vector<std::string>>& steps, const JsonList& row) {
  const JsonMap document = JsonMap::New();
  for (size_t path = 0; path < steps.size(); ++path) {
    // A value that the store did not find stays absent instead of becoming a null under its key,
    // so that ContainsKey tells the truth on the partial document.
    if (!row[static_cast<int>(path)].IsNull()) placeAt(document, steps[path], row[static_cast<int>(path)]);
  }
  return document;
}

JsonMap requireOwned(const JsonMap& record) {
  Require(record.GetInt("stat") == 1);
  return record;
}

}  // namespace

// Registers a copy, so the preset applies even after this object is gone. It must be built before
// the accounts that need it are opened, since Open applies presets only to a new account.
Preset::Preset(AccountKind kind, std::function<void(const Account&)> apply, Stage stage)
    : kind(kind), apply(std::move(apply)), stage(stage) {
  Registered<Preset>().push_back(*this);
}

std::optional<Account> Account::Find(const std::string& id) {
  const JsonMap document = sandbox::Document(kAccounts, id);
  if (document.IsNullOrEmpty()) return std::nullopt;
  return Account(document);
}

bool Account::Exists(const std::string& id) { return DocumentExists(kAccounts, id); }

std::optional<Account> Account::Find(const std::string& userId, int serverId) { return Find(IdOf(userId, serverId)); }

// Checks every path before the store is read. On an account read only at "$.info", State("arena")
// gives a new empty map, not the stored record, so name each path that the caller will look at.
Account Account::At(const std::string& id, const std::vector<std::string>& paths) {
  std::vector<std::vector<std::string>> steps;
  for (const std::string& path : paths) steps.push_back(pathSteps(path));
  return Account(documentOf(steps, DocumentFieldsOf(kAccounts, id, paths)));
}

DocumentOrder Account::Order(const std::string& path, int64_t missing, bool onServer, const std::string& objectPath) {
  // Called only for its exception: a path that is not made of plain keys fails here, where the
  // order is built.
  pathSteps(path);
  return {kAccounts, path, missing, onServer ? kServerPath : "", objectPath};
}

DocumentLookup Account::Lookup(const std::string& path, bool onServer) {
  pathSteps(path);
  return {kAccounts, path, onServer ? kServerPath : ""};
}

Account Account::Open(const std::string& userId, int serverId) {
  const Account account(sandbox::Document(kAccounts, IdOf(userId, serverId)));
  if (account.document_.IsNullOrEmpty()) {
    // The ids and the creation time are set before the presets run, since a preset is given the
    // account and may ask for its Id() or its age.
    account.Info().Set("user_id", userId).Set("server_id", serverId);
    account.document_.Set("created", Now());
    applyPresets(account);
  }
  return account;
}

JsonMap Account::Info() const { return ChildMap(document_, "info"); }
std::string Account::IdOf(const std::string& userId, int serverId) { return userId + '_' + std::to_string(serverId); }

std::string Account::Id() const { return IdOf(UserId(), ServerId()); }
std::string Account::UserId() const { return Info().GetString("user_id"); }
int Account::ServerId() const { return Info().GetInt("server_id").Value(); }
std::string Account::Name() const { return Info().GetString("full_name"); }
std::string Account::ClubId() const { return Info().GetString("club_id"); }
int Account::VipLevel() const { return Info().GetDictionary("vip_data").GetInt("vip").Value(); }
// Counts calendar days in UTC, not spans of 24 hours: an account made at second 86399 (day 0) is 1
// - 0 + 1 = 2 days old one second later.
int Account::AgeInDays() const { return Today() - static_cast<int>(document_.GetLong("created") / kDay) + 1; }

int Account::Level() const { return LevelOf(Count("exp")); }

// Counts the rows up to the first that asks for more, so the table must rise by "exp". With rows
// of 0, 100 and 250, 99 gives level 1 and 100 gives level 2; beyond the last row the level stays
// at the number of rows.
int Account::LevelOf(int64_t exp) {
  int level = 0;
  for (const JsonValue& row : TableList("level")) {
    if (row.AsMap().GetLong("exp") > exp) break;
    ++level;
  }
  return level;
}

JsonMap Account::Settings() const { return sandbox::Document(kSettings, Id()); }

JsonMap Account::SavedLineUps() const {
  const JsonValue lineUps = DocumentFieldsOf(kSettings, Id(), {"$.line_up"})[0];
  return lineUps.IsMap() ? lineUps.AsMap() : JsonMap::New();
}

JsonMap Account::Mailbox() const { return sandbox::Document(kMailboxes, Id()); }

// Stops one step short of the part: {"features", "inbox"} gives the "features" map, and
// {"setting"} gives the account itself, as the loop never runs.
JsonMap PartApart::HolderIn(const JsonMap& account, bool make) const {
  JsonMap holder = account;
  for (size_t step = 0; holder && step + 1 < steps.size(); ++step) {
    holder = make ? ChildMap(holder, steps[step]) : holder.GetDictionary(steps[step]);
  }
  return holder;
}

std::string PartApart::Path() const {
  std::string path = "$";
  for (const std::string& step : steps) path += "." + step;
  return path;
}

const std::vector<PartApart>& PartsApart() {
  static const std::vector<PartApart> parts{{kSettings, {"setting"}}, {kMailboxes, {"features", "inbox"}}};
  return parts;
}

void MovePartsApart() {
  for (const PartApart& part : PartsApart()) {
    // The flag is named after the collection, as "settings_apart", so a renamed collection would
    // run its move again.
    const std::string upgrade = part.collection + "_apart";
    bool moved = false;
    Transact([&] { moved = Document("sandbox", "upgrades").GetBool(upgrade); });
    if (moved) continue;
    // An account at a time, so that the move holds no more than one in memory.
    for (const std::string& id : DocumentIds(kAccounts)) {
      // Reads one field before loading the whole document, and lets a move that was broken off
      // start over: accounts already done no longer hold the part and are skipped.
      if (DocumentFieldsOf(kAccounts, id, {part.Path()})[0].IsNull()) continue;
      Transact([&] {
        const JsonMap holder = part.HolderIn(Document(kAccounts, id), false);
        MergeMaps(Document(part.collection, id), holder.GetDictionary(part.steps.back()));
        holder.Remove(part.steps.back());
      });
    }
    // Set only after the last account, or an interrupted move would count as finished.
    Transact([&] { Document("sandbox", "upgrades").Set(upgrade, true); });
  }
}

JsonMap Account::State(std::string_view feature) const { return ChildMap(ChildMap(document_, "features"), feature); }

bool OfferRuns(const Account& player, std::string_view event) {
  const JsonMap flags = player.State("offers");
  // The event's own key wins even when false, so {"all": true, "x": false} runs every event but
  // "x".
  if (const std::string key(event); flags.ContainsKey(key)) return flags.GetBool(key);
  return flags.GetBool("all") || options.offersForAll;
}

// With day 20000 stored, 20000 gives the same record again, 20001 an empty one that replaces it,
// and 19999 a map tied to nothing. Keep to one kind of period for each name: week 2857 would count
// as long past beside day 20000.
JsonMap Account::StateFor(std::string_view feature, int64_t period) const {
  const JsonMap periods = ChildMap(document_, "periods");
  if (const JsonValue& number = periods.Get(feature); number.IsNumber()) {
    // Stored when the period's record shared the feature's lasting one, which keeps all that it held: the period's
    // record starts as a copy of it while that period runs.
    const bool current = number.ToLong() == period;
    // Cloned, because a shared map would carry the period's writes into the lasting record.
    periods.Set(feature, JsonMap{{"number", period}, {"state", current ? State(feature).Clone() : JsonMap::New()}});
  }
  const JsonMap entry = ChildMap(periods, feature);
  // A period that ended before the one of the record is past counting: what is written into it goes nowhere.
  if (entry.ContainsKey("number") && entry.GetLong("number") > period) return JsonMap::New();
  // A record that a preset or a test has written without a number belongs to the current period.
  if (entry.ContainsKey("number") && entry.GetLong("number") != period) entry.Remove("state");
  // Comes after the comparisons above, which need the old number.
  entry.Set("number", period);
  return ChildMap(entry, "state");
}

JsonMap Account::DailyState(std::string_view feature) const { return StateFor(feature, Today()); }

JsonMap Account::FindPet(int id) const { return FindRow(document_.GetList("pets"), "id", id); }
JsonMap Account::FindGuardian(int id) const { return FindRow(document_.GetList("guardians"), "guardian_id", id); }
JsonMap Account::FindEquip(int id) const { return FindRow(document_.GetList("equips"), "equip_id", id); }
JsonMap Account::OwnedPet(int id) const { return requireOwned(FindPet(id)); }
JsonMap Account::OwnedGuardian(int id) const { return requireOwned(FindGuardian(id)); }

}  // namespace vorn::sandbox
