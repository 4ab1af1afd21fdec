#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/constants/game_constants.h"
#include "core/encrypt_extension.h"
#include "sandbox/feature.h"
#include "sandbox/frame/options.h"
#include "sandbox/launch/sandbox_child.h"
#include "sandbox/server/http_service.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn::sandbox {
namespace {

const Routes kRoutes{
    Get("enter",
        [](Request& request) {
          request.LogIn("1", 1);
          return JsonValue();
        }),
    Signed(UrlConstant::END_GAME_CLUB_BOSS, [](Request& request) { return request.Quantity("damage", 100); }),
};

TEST(SandboxFrame, ChecksTheResultHashAndThenTheFields) {
  OpenStore(":memory:", false);
  const std::string cookies = "other=1; " + ServeHttp({.target = "/enter"}).setCookie;
  const auto call = [&](const std::string& path, const std::string& form) {
    return JsonValue::Parse(ServeHttp({!form.empty(), '/' + path, form, cookies}).body).AsMap();
  };
  const auto report = [&](const std::string& damage, const std::string& signedDamage) {
    const std::string token = call(UrlConstant::TOKEN, "").GetString("token");
    const std::string sign = GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token);
    const std::string hash = GameUtilities::GetHashMD5(signedDamage + sign);
    const std::string form = fmt::format("token={}&sign={}&damage={}&hash={}", token, sign, damage, hash);
    return call(UrlConstant::END_GAME_CLUB_BOSS, form).GetInt("code");
  };
  EXPECT_EQ(report("50", "50"), 1);
  EXPECT_EQ(report("99", "50"), 0);
  for (const char* damage : {"", "0", "-1", "101", "5x", "1.5", "4294967297"}) {
    EXPECT_EQ(report(damage, damage), 0) << damage;
  }
}

TEST(SandboxFrame, FieldsOfEveryDocumentAreReadAsTheCommandHasLeftThem) {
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
    EXPECT_THAT(texts(DocumentFields("things", {"$.info.name", "$.info.level", "$.info.age"})),
                testing::ElementsAre(R"(["Ann",3,null])", R"(["Bob",7,null])"));
    EXPECT_THAT(texts(DocumentFields("things", {"$.info.name"})), testing::ElementsAre(R"(["Ann"])", R"(["Bob"])"));
  });
}

TEST(SandboxFrame, FieldsOnceReadAreReadAgainAfterASavedChangeButNotAfterARefusedOne) {
  OpenStore(":memory:", false);
  Transact([] { Document("things", "a").Set("info", JsonMap{{"name", "Ann"}}); });
  const auto name = [] {
    std::string read;
    Transact([&] { read = DocumentFields("things", {"$.info.name"})[0][0].ToString(); });
    return read;
  };
  EXPECT_EQ(name(), "Ann");
  Transact([] { Document("things", "a").GetDictionary("info").Set("name", "Amy"); });
  EXPECT_EQ(name(), "Amy");
  EXPECT_THROW(Transact([] {
                 Document("things", "a").GetDictionary("info").Set("name", "Ada");
                 EXPECT_EQ(DocumentFields("things", {"$.info.name"})[0][0].ToString(), "Ada");
                 Refuse("no");
               }),
               Refusal);
  EXPECT_EQ(name(), "Amy");
  Transact([] { DocumentFields("things", {"$.info"})[0][0].AsMap().Set("name", "Eve"); });
  Transact([] { EXPECT_EQ(DocumentFields("things", {"$.info"})[0][0].ToJson(), R"({"name":"Amy"})"); });
}

TEST(SandboxFrame, ALookOverAllTheAccountsHoldsWhatItReadAndNothingElse) {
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
    for (const Account& account : Account::AllAt({"$.info.user_id", "$.info.full_name", "$.features.arena.elo"})) {
      read.push_back(account.Document().ToJson());
    }
    EXPECT_THAT(read,
                testing::ElementsAre(R"({"info":{"user_id":"1","full_name":"Ann"},"features":{"arena":{"elo":1200}}})",
                                     R"({"info":{"user_id":"2"}})"));
    EXPECT_THROW(Account::AllAt({"$.pets[0]"}), std::invalid_argument);
  });
}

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
  options.offersForAll = false;
  EXPECT_FALSE(runs("{}", "tournament"));
  EXPECT_FALSE(runs(R"({"secret_gift": true})", "tournament"));
  EXPECT_TRUE(runs(R"({"tournament": true})", "tournament"));
  EXPECT_TRUE(runs(R"({"all": true})", "tournament"));
  EXPECT_FALSE(runs(R"({"all": true, "tournament": false})", "tournament"));
  options.offersForAll = wasForAll;
}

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
  const auto held = [&] {
    const SandboxProcess::Together together(sandbox);
    sandbox.Tell(stray);
    sandbox.Tell({{"op", "tick"}});
  };
  EXPECT_NONFATAL_FAILURE(held(), "cannot obey");
  EXPECT_EQ(sandbox.Order({{"op", "tick"}}).GetStringArray("faults"), std::vector<std::string>());
}

TEST(SandboxFrame, AKeyGivenByTwoFilesOfAFolderIsAnError) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "merged_folder";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "texts/en");
  std::ofstream(root / "texts/en/a.json") << R"({"ok": "Fine", "tips": {"one": "1"}})";
  std::ofstream(root / "texts/en/b.json") << R"({"tips": {"two": "2"}})";
  const std::string folder = std::exchange(options.contentFolder, root.string());
  EXPECT_EQ(MergedFolder("texts/en").GetDictionary("tips").Count(), 2) << "maps are merged";
  std::ofstream(root / "texts/en/c.json") << R"({"ok": "Also fine"})";
  EXPECT_THROW(MergedFolder("texts/en"), std::runtime_error);
  options.contentFolder = folder;
}

}  // namespace
}  // namespace vorn::sandbox
