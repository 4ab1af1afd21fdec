/*
 * Runs the sandbox's server, store, accounts, timers and offers inside the test process, and its
 * child processes through SandboxProcess. Most tests open a store in memory or in a temporary
 * file, change documents within Transact, and check what the same command, the next one and one
 * after a refusal read. The tests of kept orders and lookups work out the expected answer from
 * every document and compare it with the kept one at each stage. The store, the clock and the
 * options are shared by the whole process, so a test opens its own store first and puts back the
 * options that it changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "core/constants/game_constants.h"
#include "core/encrypt_extension.h"
#include "core/utilities/text.h"
#include "sandbox/feature.h"
#include "sandbox/frame/options.h"
#include "sandbox/launch/sandbox_child.h"
#include "sandbox/server/http_service.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn::sandbox {
namespace {

// No test refers to this table by name, yet ServeHttp answers both of its paths. The first logs in
// user 1 on server 1 so that a session cookie is issued; the second is signed and takes a damage
// of at most 100.
const Routes kRoutes{
    Get("enter",
        [](Request& request) {
          request.LogIn("1", 1);
          return JsonValue();
        }),
    Signed(UrlConstant::END_GAME_CLUB_BOSS, [](Request& request) { return request.Quantity("damage", 100); }),
};

// The hash covers the damage and the sign, and the sign covers the token. Reporting 99 with a hash
// made for 50 gives code 0 although 99 is within the range, while the later cases carry a matching
// hash and so fail on the field alone.
TEST(SandboxFrame, ChecksTheResultHashAndThenTheFields) {
  OpenStore(":memory:", false);
  // The session's cookie is put after an unrelated one, so the server has to find it by name and
  // not by its place.
  const std::string cookies = "other=1; " + ServeHttp({.target = "/enter"}).setCookie;
  const auto call = [&](const std::string& path, const std::string& form) {
    return JsonValue::Parse(ServeHttp({!form.empty(), '/' + path, form, cookies}).body).AsMap();
  };
  // Each report asks for a token of its own, so no case depends on whether an earlier one has used
  // a token up.
  const auto report = [&](const std::string& damage, const std::string& signedDamage) {
    const std::string token = call(UrlConstant::TOKEN, "").GetString("token");
    const std::string sign = GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token);
    const std::string hash = GameUtilities::GetHashMD5(signedDamage + sign);
    const std::string form = fmt::format("token={}&sign={}&damage={}&hash={}", token, sign, damage, hash);
    return call(UrlConstant::END_GAME_CLUB_BOSS, form).GetInt("code");
  };
  EXPECT_EQ(report("50", "50"), 1);
  EXPECT_EQ(report("99", "50"), 0);
  // These are empty, below the range, above it, or no whole number. The last is 2^32 + 1, which
  // would pass as 1 if it were cut to 32 bits.
  for (const char* damage : {"", "0", "-1", "101", "5x", "1.5", "4294967297"}) {
    EXPECT_EQ(report(damage, damage), 0) << damage;
  }
}

/// The fields of each of a collection's documents, oldest first.
std::vector<JsonList> fieldsOfEach(const std::string& collection, const std::vector<std::string>& paths) {
  // The rows follow the order of DocumentIds, one for each id, so a caller can match the two lists
  // by index.
  std::vector<JsonList> rows;
  for (const std::string& id : DocumentIds(collection)) rows.push_back(DocumentFieldsOf(collection, id, paths));
  return rows;
}

// The level of b is changed and read within one command, so 7 must come from the command's unsaved
// change. A path that a document lacks gives null in its place, which keeps the columns aligned.
TEST(SandboxFrame, FieldsOfADocumentAreReadAsTheCommandHasLeftThem) {
  OpenStore(":memory:", false);
  Transact([] {
    Document("things", "a").Set("info", JsonMap{{"name", "Ann"}, {"level", 3}});
    Document("things", "b").Set("info", JsonMap{{"name", "Bob"}});
    Document("others", "c").Set("info", JsonMap{{"name", "Cid"}});
  });
  Transact([] {
    Document("things", "b").GetDictionary("info").Set("level", 7);
    const auto texts = [](const std::vector<JsonList>& rows) {
      std::vector<std::string> all;
      for (const JsonList& row : rows) all.push_back(row.ToJson());
      return all;
    };
    EXPECT_THAT(texts(fieldsOfEach("things", {"$.info.name", "$.info.level", "$.info.age"})),
                testing::ElementsAre(R"(["Ann",3,null])", R"(["Bob",7,null])"));
    // The same documents are read again at fewer paths: each row must have one value, not the
    // three of the read before.
    EXPECT_THAT(texts(fieldsOfEach("things", {"$.info.name"})), testing::ElementsAre(R"(["Ann"])", R"(["Bob"])"));
  });
}

TEST(SandboxFrame, FieldsOnceReadAreReadAgainAfterASavedChangeButNotAfterARefusedOne) {
  OpenStore(":memory:", false);
  Transact([] { Document("things", "a").Set("info", JsonMap{{"name", "Ann"}}); });
  // Each reading is a command of its own, so it sees only what earlier commands have saved.
  const auto name = [] {
    std::string read;
    Transact([&] { read = fieldsOfEach("things", {"$.info.name"})[0][0].ToString(); });
    return read;
  };
  EXPECT_EQ(name(), "Ann");
  Transact([] { Document("things", "a").GetDictionary("info").Set("name", "Amy"); });
  EXPECT_EQ(name(), "Amy");
  // Within the command the name reads as Ada. Refuse then throws a Refusal, which Transact undoes
  // the change for and passes on, so the next reading must give Amy and not a remembered Ada.
  EXPECT_THROW(Transact([] {
                 Document("things", "a").GetDictionary("info").Set("name", "Ada");
                 EXPECT_EQ(fieldsOfEach("things", {"$.info.name"})[0][0].ToString(), "Ada");
                 Refuse("no");
               }),
               Refusal);
  EXPECT_EQ(name(), "Amy");
  // The map that is read is changed here, but not the document. The next command must still read
  // Amy, so a caller's edit may reach neither the store nor any remembered result.
  Transact([] { fieldsOfEach("things", {"$.info"})[0][0].AsMap().Set("name", "Eve"); });
  Transact([] { EXPECT_EQ(fieldsOfEach("things", {"$.info"})[0][0].ToJson(), R"({"name":"Amy"})"); });
}

// Account 2_1 has no full name and no features, and its result has no empty "features" map either;
// 3_1 does not exist and gives an empty document. A path with an array index is refused with an
// exception.
TEST(SandboxFrame, AnAccountReadAtSomePathsHoldsWhatItReadAndNothingElse) {
  OpenStore(":memory:", false);
  Transact([] {
    Document("accounts", "1_1")
        .Set("info", JsonMap{{"user_id", "1"}, {"server_id", 1}, {"full_name", "Ann"}})
        .Set("setting", JsonMap{{"notes", std::string(1 << 16, 'n')}})
        .Set("features", JsonMap{{"arena", JsonMap{{"elo", 1200}, {"defence", JsonMap{{"main", 5}}}}}});
    Document("accounts", "2_1").Set("info", JsonMap{{"user_id", "2"}, {"server_id", 1}});
  });
  Transact([] {
    std::vector<std::string> read;
    for (const char* id : {"1_1", "2_1", "3_1"}) {
      read.push_back(
          Account::At(id, {"$.info.user_id", "$.info.full_name", "$.features.arena.elo"}).Document().ToJson());
    }
    EXPECT_THAT(read,
                testing::ElementsAre(R"({"info":{"user_id":"1","full_name":"Ann"},"features":{"arena":{"elo":1200}}})",
                                     R"({"info":{"user_id":"2"}})", "{}"));
    EXPECT_THROW(Account::At("1_1", {"$.pets[0]"}), std::invalid_argument);
  });
}

/// Writes a store as a sandbox that kept no orders or lookups would have left it: the documents of "things", with ids
/// against the order of their making, which alone settles equal numbers, and one of "others" beside them.
void writeStoreThatKeptNoIndexes(const std::string& file, std::span<const char* const> things, const char* other) {
  // A file left by an earlier run would make CREATE TABLE fail.
  std::filesystem::remove(file);
  sqlite3* opened = nullptr;
  sqlite3_open(file.c_str(), &opened);
  // The connection closes when this function returns, before the caller opens the same file as a
  // store.
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
  std::string sql = "CREATE TABLE documents (collection TEXT, id TEXT, body TEXT, PRIMARY KEY (collection, id));";
  sql += fmt::format("INSERT INTO documents VALUES ('others', 'x', '{}');", other);
  for (size_t index = 0; index < things.size(); ++index) {
    // The first document gets id 99, the next 98, and so on, so sorting by id would give the
    // reverse of the order of making. The bodies go into the SQL text as they stand and must hold
    // no single quote.
    sql += fmt::format("INSERT INTO documents VALUES ('things', '{}', '{}');", 99 - index, things[index]);
  }
  ASSERT_EQ(sqlite3_exec(database.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
}

/// The kept orders of documents answer as a look over every whole document would, whichever store they open: the
/// highest first and equal numbers oldest first, the places, and the nearest first, within a group and among documents
/// with something in an object, as the command has left them, and as a refused one had found them.
// An older store kept the client's settings and the mailbox in the account's document: as the sandbox opens it, they
// move to documents of their own, once, and what the sandbox reads of the settings, the line-ups, is read from there
// by a whole account and by one read at some paths alike.
TEST(SandboxFrame, TheSettingsAndMailsOfAnOlderStoresAccountsMoveApartOnceAndAreReadFromThere) {
  // Account 1_1 has both parts to move and an arena that must stay; 2_1 has neither part. They are
  // written after the store is opened, so the move is called by hand.
  OpenStore(":memory:", false);
  const JsonMap settings{{"general", JsonMap{{"sound", 0}}}, {"line_up", JsonMap{{"team", "1"}}}};
  const JsonMap inbox{{"mails", JsonList{JsonMap{{"id", "7"}, {"message", "hello"}}}}};
  Transact([&] {
    Document("accounts", "1_1")
        .Set("info", JsonMap{{"user_id", "1"}, {"server_id", 1}})
        .Set("setting", settings)
        .Set("features", JsonMap{{"inbox", inbox}, {"arena", JsonMap{{"elo", 1200}}}});
    Document("accounts", "2_1").Set("info", JsonMap{{"user_id", "2"}, {"server_id", 1}});
  });
  MovePartsApart();
  Transact([&] {
    EXPECT_FALSE(Document("accounts", "1_1").ContainsKey("setting"));
    EXPECT_EQ(Document("accounts", "1_1").GetDictionary("features").ToJson(), R"({"arena":{"elo":1200}})");
    const Account account = Account::Find("1_1").value();
    EXPECT_EQ(account.Mailbox().ToJson(), inbox.ToJson());
    EXPECT_EQ(account.Settings().ToJson(), settings.ToJson());
    EXPECT_EQ(account.SavedLineUps().ToJson(), R"({"team":"1"})");
    // This account is read only at two paths of its info, and still finds its line-ups, because
    // they come from the settings document.
    EXPECT_EQ(Account::At("1_1", {"$.info.user_id", "$.info.server_id"}).SavedLineUps().ToJson(), R"({"team":"1"})");
    EXPECT_TRUE(Document("settings", "2_1").IsNullOrEmpty());
    EXPECT_EQ(Account::Find("2_1").value().SavedLineUps().ToJson(), "{}");
  });
  // The store is looked over once: what a test writes into an account since stays where it was written.
  Transact([] { Document("accounts", "2_1").Set("setting", JsonMap{{"note", 1}}); });
  MovePartsApart();
  Transact([] { EXPECT_TRUE(Document("accounts", "2_1").ContainsKey("setting")); });
}

// Ids run from 99 down to 86. In group 1 the stored order is 89 (110), 93 (90), then 99, 94, 90
// and 86 (all 70), then 98 (50) and 97, which has no score and counts as 50. With a team required,
// 89, 93, 98 and 95 drop out, since a text, a list, nothing and an empty map are no team.
TEST(SandboxFrame, KeptOrdersOfDocumentsAnswerAsALookOverEveryDocumentWould) {
  const DocumentOrder everywhere{"things", "$.score", 50};
  const DocumentOrder inGroup{"things", "$.score", 50, "$.group"};
  const DocumentOrder withTeam{"things", "$.score", 50, "$.group", "$.team"};
  // Equal scores, scores that equal the missing one, none at all, other groups, empty teams and teams that are no
  // objects, and a document of another collection.
  const char* const documents[] = {
      R"({"score":70,"group":1,"team":{"a":1}})",
      R"({"score":50,"group":1})",
      R"({"group":1,"team":{"a":2}})",
      R"({"score":70,"group":2,"team":{"a":3}})",
      R"({"score":30,"group":1,"team":{}})",
      R"({"score":70,"group":1,"team":{"b":1}})",
      R"({"score":90,"group":1,"team":[1]})",
      R"({"score":30,"group":1,"team":{"a":4}})",
      R"({"score":-5,"group":2})",
      R"({"score":70,"group":1,"team":{"c":1}})",
      R"({"score":110,"group":1,"team":"a"})",
      R"({"score":10,"group":1,"team":{"d":1}})",
      R"({"score":2.5,"group":1,"team":{"e":1}})",
      R"({"score":70.0,"group":1,"team":{"f":1}})",
  };
  const std::string file = testing::TempDir() + "/kept_orders.db";
  writeStoreThatKeptNoIndexes(file, documents, R"({"score":60,"group":1,"team":{"a":1}})");
  OpenStore(file, false);
  // An order that the store meets only after it has opened, first within a command that is refused.
  const DocumentOrder later{"things", "$.score", -5, "$.group"};
  // The order is first used while 99 has an unsaved score of 500. Whatever is built for it then
  // must lose that score with the refusal; the comparisons under "met later" would show it
  // otherwise.
  EXPECT_THROW(Transact([&] {
                 Document("things", "99").Set("score", 500);
                 EXPECT_EQ(HighestDocuments(later, 1, 1), std::vector<std::string>{"99"});
                 Refuse("no");
               }),
               Refusal);

  struct Held {
    std::string id;
    std::optional<int64_t> score;
    int64_t group;
    bool team;
  };
  // What the whole documents say, oldest first.
  const auto held = [] {
    std::vector<Held> all;
    for (const JsonList& row : fieldsOfEach("things", {"$.score", "$.group", "$.team"})) {
      const JsonValue& team = row[2];
      all.push_back({"", row[0].IsNull() ? std::nullopt : std::optional(row[0].ToLong().Value()),
                     row[1].ToLong().Value(), team.IsMap() && !team.AsMap().IsNullOrEmpty()});
    }
    // Ids and rows are matched by position, which holds because both lists come from DocumentIds
    // with no change in between.
    const std::vector<std::string> ids = DocumentIds("things");
    for (size_t index = 0; index < ids.size(); ++index) all[index].id = ids[index];
    return all;
  };
  const auto idsOf = [](const std::vector<Held>& all) {
    std::vector<std::string> ids;
    for (const Held& document : all) ids.push_back(document.id);
    return ids;
  };
  // Must be called within a command, as it reads the documents that the command sees. Group 3 has
  // no documents, so the orders with a group must answer it with nothing, while the one without a
  // group ignores the number.
  const auto compare = [&](const std::string& when) {
    const struct {
      const char* name;
      const DocumentOrder& order;
      std::function<bool(const Held&, int64_t group)> holds;
    } orders[] = {
        {"everywhere", everywhere, [](const Held&, int64_t) { return true; }},
        {"in the group", inGroup, [](const Held& document, int64_t group) { return document.group == group; }},
        {"with a team", withTeam,
         [](const Held& document, int64_t group) { return document.group == group && document.team; }},
        {"met later", later, [](const Held& document, int64_t group) { return document.group == group; }},
    };
    for (const auto& order : orders) {
      for (const int64_t group : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("{}, {}, group {}", when, order.name, group));
        std::vector<Held> members;
        for (const Held& document : held()) {
          if (order.holds(document, group)) members.push_back(document);
        }
        const auto score = [&](const Held& document) { return document.score.value_or(order.order.missing); };
        std::vector<Held> highest = members;
        // The members come oldest first, and a stable sort leaves equal scores that way, which is
        // the rule for ties.
        std::stable_sort(highest.begin(), highest.end(),
                         [&](const Held& a, const Held& b) { return score(a) > score(b); });
        const std::vector<std::string> ranked = idsOf(highest);
        EXPECT_EQ(HighestDocuments(order.order, group, 100), ranked);
        EXPECT_EQ(HighestDocuments(order.order, group, 4),
                  std::vector(ranked.begin(), ranked.begin() + std::min<ptrdiff_t>(std::ssize(ranked), 4)));
        // A place counts the documents ahead, from 0. In group 1 as stored, 89 has 0, 99 has 2 and
        // 94 has 3, although 99 and 94 have equal scores.
        for (size_t place = 0; place < highest.size(); ++place) {
          EXPECT_EQ(DocumentsBefore(order.order, group, highest[place].id), static_cast<int64_t>(place));
        }
        // The numbers fall on scores, just beside them, and beyond both ends. From 50, scores of
        // 70 and 30 are both 20 away, so 99, 95, 94, 92, 90 and 86 come purely by age, though they
        // lie on both sides.
        for (const int64_t number : {50, 49, 70, 71, 0, -100, 1000}) {
          std::vector<Held> nearest = members;
          std::stable_sort(nearest.begin(), nearest.end(), [&](const Held& a, const Held& b) {
            return std::abs(score(a) - number) < std::abs(score(b) - number);
          });
          std::vector<std::string> visited;
          std::vector<int64_t> distances, expected;
          VisitNearestDocuments(order.order, group, number, [&](const std::string& id, int64_t distance) {
            visited.push_back(id);
            distances.push_back(distance);
            return true;
          });
          for (const Held& document : nearest) expected.push_back(std::abs(score(document) - number));
          EXPECT_EQ(visited, idsOf(nearest)) << number;
          EXPECT_EQ(distances, expected) << number;
          int shown = 0;
          // The visitor returns false at its second call, which must end the visit: two documents
          // are shown, or fewer if the group has fewer.
          VisitNearestDocuments(order.order, group, number, [&](const std::string&, int64_t) { return ++shown < 2; });
          EXPECT_EQ(shown, std::min<int>(static_cast<int>(nearest.size()), 2)) << number;
        }
      }
    }
  };
  Transact([&] { compare("as stored"); });
  // Covers each way to move: 98 joins the ties at 70, 96 loses its team, 90 falls back to the
  // missing score, 95 is emptied, and 10 is new. As the youngest, 10 comes last among the 70s
  // despite the lowest id.
  Transact([&] {
    Document("things", "98").Set("score", 70);
    Document("things", "96").Set("score", 90).Set("team", JsonMap::New());
    Document("things", "90").Remove("score");
    Document("things", "95").Clear();
    Document("things", "10").Set("score", 70).Set("group", 1).Set("team", JsonMap{{"a", 5}});
    compare("as changed");
  });
  Transact([&] { compare("as saved"); });
  EXPECT_THROW(Transact([&] {
                 Document("things", "97").Set("score", 1000);
                 Document("things", "11").Set("score", 1000).Set("group", 1);
                 compare("as changed by a refused command");
                 Refuse("no");
               }),
               Refusal);
  Transact([&] { compare("after a refused command"); });
  // Opening the file again shows that the orders agree with what was saved, not just with what was
  // in memory.
  OpenStore(file, false);
  Transact([&] { compare("opened again"); });
}

/// A kept lookup finds the documents that a look over every whole document would: exactly that text, within the group
/// and oldest first, whichever store it opens, as the command has left the documents and as a refused one had found
/// them.
TEST(SandboxFrame, KeptLookupsOfDocumentsFindWhatALookOverEveryDocumentWould) {
  // For "Ann" in group 1 as stored, the first finds 99 and 88, the second 99, 98, 89 and 88
  // because it has no group, and the third 99, 97 and 88. Document 89 is in no numbered group, as
  // its group is the text "1".
  const DocumentLookup byName{"things", "$.info.name", "$.group"};
  const DocumentLookup everywhere{"things", "$.info.name"};
  const DocumentLookup anyCase{"things", "$.info.name", "$.group", /*anyCase=*/true};
  // Equal names in one group and in two, names that differ by case, by a space or only as numbers would, a name that
  // is a number, escaped texts, none at all, a group that is no number, and a document of another collection.
  const char* const documents[] = {
      R"({"info":{"name":"Ann"},"group":1})",
      R"({"info":{"name":"Ann"},"group":2})",
      R"({"info":{"name":"ann"},"group":1})",
      R"({"info":{"name":"Ann "},"group":1})",
      R"({"info":{"name":"1234"},"group":1})",
      R"({"info":{"name":"1234.0"},"group":1})",
      R"({"info":{"name":1234},"group":1})",
      R"({"info":{"name":"Zo\u00eb \"Z\""},"group":1})",
      R"({"info":{"name":"ZO\u00cb \"z\""},"group":1})",
      R"({"info":{},"group":1})",
      R"({"info":{"name":"Ann"},"group":"1"})",
      R"({"info":{"name":"Ann"},"group":1})",
  };
  const std::string file = testing::TempDir() + "/kept_lookups.db";
  writeStoreThatKeptNoIndexes(file, documents, R"({"info":{"name":"Ann"},"group":1})");
  OpenStore(file, false);

  const auto compare = [&](const std::string& when) {
    const std::vector<std::string> ids = DocumentIds("things");
    const std::vector<JsonList> rows = fieldsOfEach("things", {"$.info.name", "$.group"});
    // The stored names hold JSON escapes, while these are the decoded characters, so a lookup must
    // compare decoded text. The empty name finds nothing: a document without a name does not count
    // as having an empty one.
    for (const char* name : {"Ann", "ann", "Ann ", "1234", "1234.0", "Zo\u00eb \"Z\"", "zO\u00eb \"z\"", "Bea", ""}) {
      for (const int64_t group : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("{}, \"{}\" in group {}", when, name, group));
        std::vector<std::string> inGroup, anywhere, inAnyCase;
        for (size_t index = 0; index < ids.size(); ++index) {
          const JsonValue& held = rows[index][0];
          const bool ofGroup = rows[index][1].IsNumber() && rows[index][1].ToLong() == group;
          // A name stored as the number 1234 is skipped, so looking for the text "1234" finds only
          // 95.
          if (!held.IsText()) continue;
          // This check comes before the exact one, whose continue would otherwise drop names that
          // differ only by case.
          if (ofGroup && Utf8::ToLower(held.ToString()) == Utf8::ToLower(name)) inAnyCase.push_back(ids[index]);
          if (held.ToString() != name) continue;
          anywhere.push_back(ids[index]);
          if (ofGroup) inGroup.push_back(ids[index]);
        }
        EXPECT_EQ(DocumentsHolding(byName, group, name), inGroup);
        EXPECT_EQ(DocumentsHolding(everywhere, group, name), anywhere);
        EXPECT_EQ(DocumentsHolding(anyCase, group, name), inAnyCase);
      }
    }
  };
  Transact([&] { compare("as stored"); });
  // Inside the command, "Ann" in group 2 finds the new 10 and no longer 98; after the refusal it
  // must find 98 alone.
  EXPECT_THROW(Transact([&] {
                 Document("things", "98").GetDictionary("info").Set("name", "Bea");
                 Document("things", "10").Set("info", JsonMap{{"name", "Ann"}}).Set("group", 2);
                 compare("as changed by a refused command");
                 Refuse("no");
               }),
               Refusal);
  Transact([&] { compare("after a refused command"); });
  // Afterwards "Ann" in group 1 finds 93, 88 and 11: 99 is renamed, 93 turns from a number into
  // that text and takes its place by age, and 11 is new.
  Transact([&] {
    Document("things", "99").GetDictionary("info").Set("name", "Bea");
    Document("things", "97").GetDictionary("info").Remove("name");
    Document("things", "96").Set("group", 2);
    Document("things", "95").Clear();
    Document("things", "93").GetDictionary("info").Set("name", "Ann");
    Document("things", "11").Set("info", JsonMap{{"name", "Ann"}}).Set("group", 1);
    compare("as changed");
  });
  Transact([&] { compare("as saved"); });
  OpenStore(file, false);
  Transact([&] { compare("opened again"); });
}

// The first command sets timers for 105, 102 and 109. The refused one loses its timer for 101 but
// keeps the one for 103, and only its own undoing runs. At 105 the timers due fire by time and not
// by the order of setting, the one due at exactly 105 included, and none fires twice.
TEST(SandboxFrame, TimersFollowTheClockAndGoWithARefusedCommandWhichRunsItsUndoingAndKeepsWhatStandsEitherWay) {
  OpenStore(":memory:", false);
  SetClock(100);
  std::vector<int> fired;
  std::vector<int> undone;
  Transact([&] {
    After(5, [&] { fired.push_back(5); });
    After(2, [&] { fired.push_back(2); });
    After(9, [&] { fired.push_back(9); });
    IfRefused([&] { undone.push_back(5); });
  });
  // Unlike Transact, this lets no Refusal out, so the test goes on without catching one.
  TransactOrLog("a test", [&] {
    After(1, [&] { fired.push_back(1); });
    AfterEvenIfRefused(3, [&] { fired.push_back(3); });
    IfRefused([&] { undone.push_back(1); });
    Refuse("no");
  });
  EXPECT_THAT(undone, testing::ElementsAre(1));
  SetClock(105);
  RunDueTimers();
  EXPECT_THAT(fired, testing::ElementsAre(2, 3, 5));
  SetClock(200);
  RunDueTimers();
  EXPECT_THAT(fired, testing::ElementsAre(2, 3, 5, 9));
}

// A second game on the same account must be told why it cannot start, not only that the sandbox did not.
TEST(SandboxFrame, OffersRunForEveryoneUnlessTheSandboxKeepsThemToTheAccountsThatAsk) {
  OpenStore(":memory:", false);
  const bool wasForAll = std::exchange(options.offersForAll, true);
  // Each call replaces the account's flags in full, so no case inherits those of the one before.
  const auto runs = [](const char* flags, const char* event) {
    bool running = false;
    Transact([&] {
      const Account player = Account::Open("1", 1);
      ChildMap(player.Document(), "features").Set("offers", JsonValue::Parse(flags).AsMap());
      running = OfferRuns(player, event);
    });
    return running;
  };
  EXPECT_TRUE(runs("{}", "tournament"));
  EXPECT_FALSE(runs(R"({"tournament": false})", "tournament"));
  // With the option off, an event needs its own flag or "all"; a flag for another event does not
  // help. An event's own false wins over both the option and "all".
  options.offersForAll = false;
  EXPECT_FALSE(runs("{}", "tournament"));
  EXPECT_FALSE(runs(R"({"secret_gift": true})", "tournament"));
  EXPECT_TRUE(runs(R"({"tournament": true})", "tournament"));
  EXPECT_TRUE(runs(R"({"all": true})", "tournament"));
  EXPECT_FALSE(runs(R"({"all": true, "tournament": false})", "tournament"));
  // The options outlive this test, so the earlier value is put back for those that follow.
  options.offersForAll = wasForAll;
}

// The first sandbox must stay alive while the second starts, since it is its use of the folder
// that makes the constructor throw InUse.
TEST(SandboxFrame, ASecondSandboxOnTheSameFolderSaysThatItIsInUse) {
  const SandboxProcess first(AccountKind::Veteran);
  EXPECT_THROW(SandboxChild({first.DataFolder(), AccountKind::Veteran}), SandboxChild::InUse);
}

// Which of two files that give one text would be seen depends only on the order of the files.
TEST(SandboxFrame, AnOrderThatCannotBeObeyedFailsTheTestWhetherItsReplyIsWaitedForOrNot) {
  SandboxProcess sandbox;
  const RealtimeObject stray{{"op", "message"}, {"socket", 999}, {"message", "no connection"}, {"time", 1e9}};
  EXPECT_NONFATAL_FAILURE(sandbox.Order(stray), "cannot obey");
  EXPECT_NONFATAL_FAILURE(sandbox.Order({{"op", "no such order"}}), "cannot obey");
  // Tell does not wait for a reply, so the fault has to surface by the time this lambda returns
  // and the Together inside it ends. The macro accepts exactly one failure, so the valid tick sent
  // after the stray message must add none.
  const auto held = [&] {
    const SandboxProcess::Together together(sandbox);
    sandbox.Tell(stray);
    sandbox.Tell({{"op", "tick"}});
  };
  EXPECT_NONFATAL_FAILURE(held(), "cannot obey");
  // A fault is reported once: the next order's reply lists none of the earlier ones.
  EXPECT_EQ(sandbox.Order({{"op", "tick"}}).GetStringArray("faults"), std::vector<std::string>());
}

TEST(SandboxFrame, AKeyGivenByTwoFilesOfAFolderIsAnError) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "merged_folder";
  // A c.json left by an earlier run would make the first merge throw.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "texts/en");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the folder is read.
  std::ofstream(root / "texts/en/a.json") << R"({"ok": "Fine", "tips": {"one": "1"}})";
  std::ofstream(root / "texts/en/b.json") << R"({"tips": {"two": "2"}})";
  const std::string folder = std::exchange(options.contentFolder, root.string());
  EXPECT_EQ(MergedFolder("texts/en").GetDictionary("tips").Count(), 2) << "maps are merged";
  // The "tips" maps of the first two files merge because their keys differ. This file repeats
  // "ok", a text that a.json already gives, and so the merge must throw.
  std::ofstream(root / "texts/en/c.json") << R"({"ok": "Also fine"})";
  EXPECT_THROW(MergedFolder("texts/en"), std::runtime_error);
  options.contentFolder = folder;
}

}  // namespace
}  // namespace vorn::sandbox
