/*
 * Fills a sandbox's SQLite store in bulk with altered copies of one model account, and gives the
 * calls that work such a store. The constructor logs a model player in, reads its account and
 * land, stops the sandbox, writes the copies in one transaction and starts it again. The file is
 * written only while the sandbox is stopped. The swept calls name the first added user and guild,
 * so that with such a crowd they meet stored documents.
 */
#include "tests/support/network/crowded_sandbox.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>

#include "core/constants/url_constant.h"

namespace vorn {
namespace {

// Index 3 gives user 500003, account 500003_1 and land 500003, while guild index 3 gets 100003.
constexpr int kFirstUser = 500'000;
constexpr int kFirstGuild = 100'000;
/// The live sessions of each added account, as many as an account may hold, each with a token in the sandbox's memory.
constexpr int kSessionsOfEach = 4;

/// What an added account holds of the model: its profile, the pets and guardians that its defences name, its
/// experience and its arena and land-war records.
JsonMap slimmed(const JsonMap& model, const JsonMap& land) {
  // Collected from both teams, the land's and the arena's, so that a pet named by either one is
  // kept.
  std::set<int> named;
  for (const JsonMap& team : {land.GetDictionary("defense"),
                              model.GetDictionary("features").GetDictionary("arena").GetDictionary("defence")}) {
    for (const auto& [slot, id] : team) named.insert(id.ToInt().Value());
  }
  const JsonList pets = JsonList::New();
  for (const JsonMap& pet : model.GetList("pets").Maps()) {
    if (named.contains(pet.GetInt("id").Value())) pets.Add(pet.Clone());
  }
  const JsonMap features = model.GetDictionary("features");
  return JsonMap{{"info", model.GetDictionary("info").Clone()},
                 {"created", model.Get("created")},
                 {"pets", pets},
                 {"guardians", model.GetList("guardians").Clone()},
                 {"items", JsonMap{{"exp", model.GetDictionary("items").GetLong("exp")}}},
                 {"features", JsonMap{{"arena", features.GetDictionary("arena").Clone()},
                                      {"land_war", features.GetDictionary("land_war").Clone()}}}};
}

/// Adds the accounts, their lands and the guilds to a stopped sandbox's store.
void writeCrowd(const std::string& file, int accounts, int guilds, const JsonMap& model, const JsonMap& land) {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  StoreFile store(file);
  const JsonMap account = slimmed(model, land);
  for (int index = 0; index < accounts; ++index) {
    const std::string userId = std::to_string(kFirstUser + index);
    const std::string id = userId + "_1";
    const int landId = kFirstUser + index;
    // Maps share their contents between handles, so the changes made through `info` and `features`
    // below land in this copy. Without the clone, the club_name of a founder would stay in the
    // accounts written after it.
    const JsonMap copy = account.Clone();
    const JsonMap info = copy.GetDictionary("info");
    info.Set("user_id", userId).Set("full_name", CrowdedSandbox::AccountName(index)).Set("club_id", "");
    const JsonMap features = copy.GetDictionary("features");
    // The product is taken before the remainder, so index 20 gives 700 + 740 % 600 = 840, and the
    // ratings run from 700 to 1299.
    features.GetDictionary("arena").Set("elo", 700 + index * 37 % 600);
    features.GetDictionary("land_war").Set("lands", JsonList{landId});
    // The first accounts each lead one guild as its single member, so there can be no more guilds
    // than accounts.
    if (index < guilds) {
      const std::string guildId = std::to_string(kFirstGuild + index);
      info.Set("club_id", guildId).Set("club_name", CrowdedSandbox::GuildName(index));
      store.Add("guilds", guildId,
                JsonMap{{"id", guildId},
                        {"name", CrowdedSandbox::GuildName(index)},
                        {"slogan", "A crowd"},
                        {"server_id", 1},
                        {"max_quantity", 30},
                        {"flag_icon", index % 30 + 1},
                        {"flag_pattern", index % 10 + 1},
                        {"flag_color", index % 12 + 1},
                        {"members", JsonList{JsonMap{{"account", id}, {"role", 1}}}}});
    }
    // Runs once, with the last guild: after 40 guilds the counter stands at 100039 or higher, so
    // that an id taken from it later does not meet one used here. With no guilds the counter is
    // left alone.
    if (index + 1 == guilds) store.Count("guilds", kFirstGuild + index);
    store.Add("accounts", id, copy);
    for (int session = 0; session < kSessionsOfEach; ++session) {
      store.Add("sessions", fmt::format("crowd {} {}", id, session),
                JsonMap{{"user_id", userId}, {"server_id", 1}, {"account", id}, {"seen", now}});
    }
    // The land's id must match the one set in the account's lands above, as the two documents
    // refer to each other. Index 20 gives a pow of 500 + 1060 % 1000 = 560.
    store.Add("land_war", std::to_string(landId),
              land.Clone().Set("id", landId).Set("owner", id).Set("pow", 500 + index * 53 % 1000));
  }
  // Anything thrown before this leaves the documents as they were, since closing the connection
  // rolls the open transaction back.
  store.Commit();
}

}  // namespace

StoreFile::StoreFile(const std::string& file) {
  if (sqlite3_open(file.c_str(), &database_) != SQLITE_OK ||
      sqlite3_prepare_v2(database_, "INSERT INTO documents VALUES (?, ?, ?)", -1, &insert_, nullptr) != SQLITE_OK) {
    // The text belongs to the connection, so it is copied before the close. The destructor does
    // not run for a constructor that throws, hence the release here.
    const std::string message = sqlite3_errmsg(database_);
    sqlite3_finalize(insert_);
    sqlite3_close(database_);
    throw std::runtime_error(message);
  }
  run("BEGIN");
}

StoreFile::~StoreFile() {
  sqlite3_finalize(insert_);
  sqlite3_close(database_);
}

// Reuses the one prepared insert. SQLITE_STATIC makes SQLite read the strings in place, so `body`
// has to be a local that outlives the step.
void StoreFile::Add(const char* collection, const std::string& key, const JsonMap& document) {
  const std::string body = document.ToJson();
  sqlite3_bind_text(insert_, 1, collection, -1, SQLITE_STATIC);
  sqlite3_bind_text(insert_, 2, key.c_str(), -1, SQLITE_STATIC);
  sqlite3_bind_text(insert_, 3, body.c_str(), -1, SQLITE_STATIC);
  if (sqlite3_step(insert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(database_));
  // Needed before the statement can be bound again. The old bindings stay until then, and the next
  // call replaces all three.
  sqlite3_reset(insert_);
}

// Creates the counters document when there is none, and otherwise changes one field of it. A
// missing counter counts as 0; with 100039 given, a stored 100005 rises to it and a stored 100050
// stays.
void StoreFile::Count(const std::string& counter, int64_t number) {
  sqlite3_stmt* statement = nullptr;
  const char* sql =
      "INSERT INTO documents VALUES ('sandbox', 'counters', json_object(?1, ?2)) ON CONFLICT DO UPDATE SET body = "
      "json_set(body, '$.' || ?1, max(coalesce(json_extract(body, '$.' || ?1), 0), ?2))";
  const bool done = sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) == SQLITE_OK &&
                    sqlite3_bind_text(statement, 1, counter.c_str(), -1, SQLITE_STATIC) == SQLITE_OK &&
                    sqlite3_bind_int64(statement, 2, number) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  if (!done) throw std::runtime_error(sqlite3_errmsg(database_));
}

void StoreFile::Commit() {
  run("DELETE FROM orders_filled");
  run("COMMIT");
}

void StoreFile::run(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "failed";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

std::string CrowdedSandbox::AccountName(int index) { return fmt::format("Crowd {}", index); }
std::string CrowdedSandbox::GuildName(int index) { return fmt::format("Crowd guild {}", index); }
std::string CrowdedSandbox::GuildId(int index) { return std::to_string(kFirstGuild + index); }

CrowdedSandbox::CrowdedSandbox(int accounts, int guilds) : player_(sandbox_) {
  SandboxCaller model(sandbox_);
  model.LogIn();
  const JsonMap account = sandbox_.ReadAccount();
  const JsonList lands = account.GetDictionary("features").GetDictionary("land_war").GetList("lands");
  const JsonMap land = sandbox_.ReadDocument("land_war", std::to_string(lands[0].ToInt().Value()));
  sandbox_.Stop();
  writeCrowd(sandbox_.DataFolder() + "/sandbox.db", accounts, guilds, account, land);
  sandbox_.Restart();
  // Ordered after the restart because the tokens live in the process's memory: 100 accounts ask
  // for 400.
  sandbox_.Order({{"op", "crowd_tokens"}, {"sessions", accounts * kSessionsOfEach}});
  player_.LogIn();
}

std::vector<RouteCall> SweptCalls(SandboxProcess& sandbox) {
  const RealtimeObject table = sandbox.Order({{"op", "routes"}});
  const std::vector<std::string> paths = table.GetStringArray("paths");
  const std::vector<std::string> shapes = table.GetStringArray("shapes");
  // Fields that many commands read, each as the client sends it; a name that nobody holds.
  const JsonMap form{{"name", "Swept"},
                     {"full_name", "Swept"},
                     {"club_id", std::to_string(kFirstGuild)},
                     {"user_id", std::to_string(kFirstUser)},
                     {"server_id", 1},
                     {"pow", 1000},
                     {"id", 1},
                     {"quantity", 1},
                     {"type", 1},
                     {"slogan", "Swept"},
                     {"flag_icon", 1},
                     {"flag_pattern", 1},
                     {"flag_color", 1},
                     {"pet_id", 5005}};
  std::vector<RouteCall> calls;
  // Both lists run in step, one shape for each path. A get is listed once, as `Send` passes no
  // fields with it, so two signed paths and one get make five calls.
  for (size_t index = 0; index < paths.size(); ++index) {
    calls.push_back({paths[index], shapes[index], JsonMap::New()});
    if (shapes[index] != "get") calls.push_back({paths[index], shapes[index], form});
  }
  return calls;
}

// Repeats the call once at most: a second "not logged in" goes back to the caller. A shape that is
// neither get nor post is sent signed.
JsonMap Send(SandboxCaller& caller, const RouteCall& call) {
  const auto send = [&] {
    if (call.shape == "get") return caller.Get(call.path);
    if (call.shape == "post") return caller.Post(call.path, call.fields);
    return caller.Signed(call.path, call.fields);
  };
  JsonMap answer = send();
  if (answer.GetString("msg") == "not logged in") {
    caller.LogIn();
    answer = send();
  }
  return answer;
}

int64_t StoreReading(SandboxProcess& sandbox) {
  return sandbox.Order({{"op", "store_reading"}}).GetLong("rows").Value();
}

}  // namespace vorn
