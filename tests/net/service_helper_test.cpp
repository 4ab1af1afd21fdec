#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/constants/game_constants.h"
#include "core/encrypt_extension.h"
#include "core/game_static.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "net/hooks.h"
#include "net/outages.h"
#include "tests/net/client_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

using HttpApi = ClientFixture;

std::string md5(const std::string& text) { return GameUtilities::GetHashMD5(text); }

/// "name=value" for every field, with the values that change from run to run left out.
std::string describe(const JsonMap& form) {
  if (!form) return "GET";
  std::string text;
  for (const auto& [name, value] : form) {
    const bool varies = name == "token" || name == "sign" || name == "hash";
    text += (text.empty() ? "" : " ") + name + (varies ? "" : '=' + value.ToString());
  }
  return text;
}

TEST_F(HttpApi, CommandsLookRightOnTheWire) {
  struct Case {
    std::function<void()> send;
    const char* path;
    const char* form;
  };
  const Case kCases[] = {
      {[&] { api->GetInfoTower(keep); }, "user/tower/info/v2", "GET"},
      {[&] { api->TestPayment(keep, "p31"); }, "test/payment", "GET"},
      {[&] { api->VornLogin(keep, "fb", "t"); }, "vorn/login", "type=fb token_id=t"},
      {[&] { api->VornLogin(keep, "fb", "t", 0); }, "vorn/login", "type=fb token_id=t server_id=0"},
      {[&] { api->GetServerList(keep, "{no"); }, "api/brev/allserver", "data_login={no new_link=False"},
      {[&] { api->OnGetDataAccumulateGeneral(keep); }, "event/accumulate/general", "type="},
      {[&] { api->OnGetGiftBonusSummonPet(keep); }, "summon/bonus/", "token sign"},
      {[&] {
         api->OnWearEquipPet(keep, 7, {4, 9});
       },
       "pet/wear", "token sign pet_id=7 equip_id=[4,9]"},
      {[&] { api->OnWearEquipPet(keep, 7, {}); }, "pet/wear", "token sign pet_id=7 equip_id=[]"},
      {[&] { api->BuyTicketArena(keep, 1, true); }, "arena/buy/ticket", "token sign quantity=1 is_ads=True"},
      {[&] { api->ReceiveGiftExplore(keep, true); }, "user/gift/explore", "token sign view_ads=true"},
      {[&] {
         api->OnEditInfoGuild(keep, {{"flag_color", 12}, {"name", "x"}});
       },
       "club/edit", "token sign slogan= flag_icon= flag_pattern= flag_color=12"},
      {[&] { api->EndGameWorldBoss(keep, 5'000'000'000, 2, 3, 4, 5, 6, 7, "log", "team"); }, "worldboss/endgame",
       "token sign hp=2 damage=5000000000 week=4 season=5 data=log last_line_up=team hash level=6 power_point=7"},
  };
  for (const Case& command : kCases) {
    network.Replace(command.path, JsonMap{{"for", command.path}});
    answers.clear();
    command.send();
    settle();
    EXPECT_EQ(describe(sent().Last(command.path)), command.form);
    EXPECT_THAT(answers, ElementsAre(HasSubstr(command.path)));
  }
  EXPECT_EQ(sent().All().back().headers,
            (WebFields{{"user-version", "100"}, {"platform", "Android"}, {"game-version", "100"}}));
}

TEST_F(HttpApi, RetriesAreSignedAfreshAndKeptApartPerRequest) {
  network.Fail(UrlConstant::WIN_BOSS).Times(2);
  network.Replace(UrlConstant::WIN_BOSS, {}).Always();
  api->CallWinBoss(keep, 3, 2, 1, 1, "log", 900);
  api->CallWinBoss(keep, 4, 2, 1, 0, "log", 900, true);
  settle();
  api->CallWinBoss(keep, 5, 2, 1, 1, "log", 900);
  driver.Wait(2s);

  EXPECT_THAT(answers, SizeIs(3));
  std::set<std::string> tokens;
  const std::map<int, std::string> kSigned{{3, "1231900False"}, {4, "1240900True"}, {5, "1251900False"}};
  for (const RequestLog::Entry& request : sent().All(UrlConstant::WIN_BOSS)) {
    const JsonMap& form = request.params;
    tokens.insert(form.GetString("token"));
    EXPECT_EQ(form.GetString("sign"), md5(GameConstants::GAME_KEY + form.GetString("token")));
    EXPECT_EQ(form.GetString("hash"), md5(kSigned.at(form.GetInt("node").Value()) + form.GetString("sign")));
    EXPECT_FALSE(form.ContainsKey("hash_ns"));
  }
  EXPECT_THAT(tokens, SizeIs(5));
}

TEST_F(HttpApi, GivesUpAfterFourAttemptsOrOneTimeout) {
  network.ReplaceBody(UrlConstant::CONFIG_PET, "", 503).Always();
  api->GetConfigPet(keep);
  driver.Wait(2900ms);
  EXPECT_THAT(alerts, IsEmpty());
  driver.Wait(5s);
  EXPECT_EQ(sent().Count(UrlConstant::CONFIG_PET), 4);

  network.Fail(UrlConstant::TOKEN, WebError::kTimeout);
  api->OnRename(keep, "Ann");
  driver.Wait(5s);
  EXPECT_EQ(sent().All().back().name, UrlConstant::TOKEN);
  EXPECT_THAT(alerts, ElementsAre("network error HTTP/1.1 503", "network error Request timeout"));
  EXPECT_THAT(answers, IsEmpty());
}

// A command that ends in the alert takes with it what else was under way for its callback: a retry and a signed
// command still waiting for its token send nothing after the alert, and no answer reaches the callback, not even that
// of a command that had gone out before the alert and is answered after it.
TEST_F(HttpApi, AfterTheAlertNothingMoreOfItsCallbackIsSentOrAnswered) {
  struct End {
    const char* name;
    std::function<void()> spoil;
    /// When the others for the same callback go out, so that they are under way at the alert.
    std::chrono::milliseconds othersAfter;
  };
  const End kEnds[] = {
      {"a time-out", [&] { network.Fail(UrlConstant::CONFIG_PET, WebError::kTimeout); }, 0ms},
      {"its retries spent", [&] { network.ReplaceBody(UrlConstant::CONFIG_PET, "", 503).Always(); }, 2500ms},
  };
  for (const End& end : kEnds) {
    network.ClearRules();
    alerts.clear();
    answers.clear();
    size_t sentAtAlert = 0;
    Hooks::ShowPopUpAlertConnectionError = [&](const std::string& reason, bool) {
      alerts.push_back(reason);
      sentAtAlert = sent().All().size();
    };
    end.spoil();
    api->GetConfigPet(keep);
    driver.Wait(end.othersAfter);
    network.ReplaceBody(UrlConstant::GET_INFO_TOWER_VER_2, "", 503).Times(2);
    api->GetInfoTower(keep);
    network.Delay(UrlConstant::TOKEN, 2);
    api->OnRename(keep, "Ann");
    network.Delay(UrlConstant::CONFIG_LEVEL, 4);
    api->GetConfigLevel(keep);
    driver.Wait(8s);

    ASSERT_THAT(alerts, SizeIs(1)) << end.name;
    std::vector<std::string> sentAfter;
    for (size_t index = sentAtAlert; index < sent().All().size(); ++index) {
      sentAfter.push_back(sent().All()[index].name);
    }
    EXPECT_THAT(sentAfter, IsEmpty()) << end.name;
    EXPECT_THAT(answers, IsEmpty()) << end.name;
  }
}

// What was under way when an outage was told belongs to it: it sends nothing more, not even a retry, and fails without
// a word, but an answer that it has had still reaches its callback. What is asked after the outage is a request of its
// own, whose answer no failure from before the outage takes away, however that failure came.
TEST_F(HttpApi, WhatWasUnderWayAtAnOutageIsItsAndWhatCameAfterIsNot) {
  const std::string plain = UrlConstant::CONFIG_PET;
  const std::string enciphered = UrlConstant::INIT_DATA_VER_2;
  struct Case {
    const char* end;
    const std::string& path;
    std::function<LockstepNetwork::Rule&()> spoil;
    /// Whether its own answer reaches the callback.
    bool heard;
  };
  const Case kCases[] = {
      {"answered", plain, [&]() -> auto& { return network.Delay(plain, 0); }, true},
      {"garbled", enciphered, [&]() -> auto& { return network.ReplaceBody(enciphered, "<html>"); }, false},
      {"refused", plain, [&]() -> auto& { return network.Refuse(plain, -1, "not logged in"); }, false},
      {"unavailable", plain, [&]() -> auto& { return network.ReplaceBody(plain, "", 503); }, false},
      {"timed out", plain, [&]() -> auto& { return network.Fail(plain, WebError::kTimeout); }, false},
  };
  for (const Case& test : kCases) {
    network.ClearRules();
    sent().Clear();
    answers.clear();
    test.spoil().delay = 2;
    if (&test.path == &plain) {
      api->GetConfigPet(keep);
    } else {
      api->GetInitData(keep);
    }
    settle();
    Outages::Told();
    network.Delay(UrlConstant::CONFIG_LEVEL, 3);
    api->GetConfigLevel(keep);
    driver.Wait(8s);
    EXPECT_THAT(alerts, IsEmpty()) << test.end;
    EXPECT_EQ(answers.size(), test.heard ? 2 : 1) << test.end;
    EXPECT_EQ(sent().Count(test.path), 1) << test.end;
  }
}

// A caller that tells the failure of its command itself hears of it once, in place of the alert, however the command
// fails through its token and its retries; an answer, even one that the game refuses, is its callback's, and within an
// outage told already the failure is the outage's.
TEST_F(HttpApi, AFailureThatTheCallerTellsReachesItOnceInPlaceOfTheAlert) {
  const std::string path = UrlConstant::GET_GIFT_BONUS_SUMMON_PET;
  struct Case {
    const char* end;
    std::function<void()> spoil;
    int failures;
    /// Whether the callback hears the answer.
    bool heard;
  };
  const Case kCases[] = {
      {"answered", [] {}, 0, true},
      {"refused by the game", [&] { network.Refuse(path).Always(); }, 0, true},
      {"timed out", [&] { network.Fail(path, WebError::kTimeout).Always(); }, 1, false},
      {"retries spent", [&] { network.ReplaceBody(path, "", 503).Always(); }, 1, false},
      {"not logged in", [&] { network.Refuse(path, -1, "not logged in").Always(); }, 1, false},
      {"token lost", [&] { network.Fail(UrlConstant::TOKEN).Always(); }, 1, false},
      {"within an outage", [&] { network.Fail(path, WebError::kTimeout).delay = 2; }, 0, false},
  };
  for (const Case& test : kCases) {
    network.ClearRules();
    answers.clear();
    test.spoil();
    int failures = 0;
    api->FailingTo([&] { ++failures; }).OnGetGiftBonusSummonPet(keep);
    if (std::string_view(test.end) == "within an outage") Outages::Told();
    driver.Wait(8s);
    EXPECT_EQ(failures, test.failures) << test.end;
    EXPECT_THAT(alerts, IsEmpty()) << test.end;
    EXPECT_EQ(answers.size(), test.heard ? 1 : 0) << test.end;
  }
  // Taken by the next command alone, even when that is not sent at once.
  network.ClearRules();
  int failures = 0;
  api->FailingTo([&] { ++failures; });
  settle();
  network.Fail(path, WebError::kTimeout);
  api->OnGetGiftBonusSummonPet(keep);
  driver.Wait(2s);
  EXPECT_EQ(failures, 0);
  EXPECT_THAT(alerts, SizeIs(1));
}

// A command that ends in the alert lets its callback go as soon as nothing under way answers it any more, and with it
// what the callback holds, as a claim that ends when its callback is dropped.
TEST_F(HttpApi, AGivenUpCallbackIsLetGoAtOnce) {
  for (const bool enciphered : {false, true}) {
    network.ClearRules();
    alerts.clear();
    auto claim = std::make_shared<int>();
    const std::weak_ptr<int> held = claim;
    ServiceHelper::Answer callback = [claim = std::move(claim)](const std::string&) {};
    if (enciphered) {
      network.ReplaceBody(UrlConstant::INIT_DATA_VER_2, "<html>");
      api->GetInitData(callback);
    } else {
      network.Fail(UrlConstant::CONFIG_PET, WebError::kTimeout);
      api->GetConfigPet(callback);
    }
    driver.Wait(2s);
    EXPECT_THAT(alerts, SizeIs(1)) << enciphered;
    callback.Clear();
    EXPECT_TRUE(held.expired()) << enciphered;
  }
}

// A command's patience is the whole command's, through its token and its retries: one whose steps are each in time
// gives up once together they outlast it, and its answer, should it come after all, reaches no one.
TEST_F(HttpApi, ACommandsPatienceCoversItsTokenAndItsRetries) {
  struct Case {
    const char* name;
    std::function<void()> slow;
  };
  const Case kCases[] = {
      {"a slow token, then a slow command",
       [&] {
         network.Delay(UrlConstant::TOKEN, 20);
         network.Delay(UrlConstant::USER_RENAME, 20);
       }},
      {"slow failures, retried",
       [&] {
         LockstepNetwork::Rule& failure = network.Fail(UrlConstant::USER_RENAME);
         failure.delay = 12;
         failure.Times(3);
       }},
  };
  for (const Case& test : kCases) {
    network.ClearRules();
    alerts.clear();
    answers.clear();
    test.slow();
    api->OnRename(keep, "Ann");
    driver.Wait(29s);
    EXPECT_THAT(alerts, IsEmpty()) << test.name;
    driver.Wait(2s);
    EXPECT_THAT(alerts, ElementsAre("network error out of patience")) << test.name;
    driver.Wait(40s);
    EXPECT_THAT(answers, IsEmpty()) << test.name;
    EXPECT_THAT(alerts, SizeIs(1)) << test.name;
  }
}

// A game stopped behind an alert still sends and retries its requests.
TEST_F(HttpApi, RetriesGoOnWhileTheGameIsStopped) {
  network.ReplaceBody(UrlConstant::CONFIG_PET, "", 502);
  Clock::SetTimeScale(0);
  api->GetConfigPet(keep);
  driver.Wait(1500ms);
  Clock::SetTimeScale(1);
  EXPECT_EQ(sent().Count(UrlConstant::CONFIG_PET), 2);
  EXPECT_THAT(answers, SizeIs(1));
}

// The overlay has one owner: a command sent without `Waited()` leaves one shown by anybody else be, however it ends,
// through its token and its retries.
TEST_F(HttpApi, ACommandNotSentWaitedLeavesEveryOverlayBe) {
  Overlay overlay;
  struct Case {
    const char* end;
    std::function<void()> spoil;
  };
  const Case kCases[] = {
      {"answered", [] {}},
      {"token refused", [&] { network.Refuse(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, -1, "Invalid token").Always(); }},
      {"not logged in", [&] { network.Refuse(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, -1, "not logged in").Always(); }},
      {"unavailable", [&] { network.ReplaceBody(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, "", 503).Always(); }},
      {"timed out", [&] { network.Fail(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, WebError::kTimeout).Always(); }},
      {"lost", [&] { network.Fail(UrlConstant::GET_GIFT_BONUS_SUMMON_PET).Always(); }},
      {"token timed out", [&] { network.Fail(UrlConstant::TOKEN, WebError::kTimeout).Always(); }},
  };
  for (const Case& test : kCases) {
    network.ClearRules();
    test.spoil();
    overlay.Show();
    const int showing = overlay.showing;
    api->OnGetGiftBonusSummonPet(keep);
    api->InsertLog("a line");
    driver.Wait(8s);
    EXPECT_TRUE(overlay.up) << test.end;
    EXPECT_EQ(overlay.showing, showing) << test.end;
    overlay.up = false;
  }
  EXPECT_THAT(answers, SizeIs(1));
}

// A command sent `Waited()` owns the overlay that it raises, and takes it down however it ends: after its callback,
// whatever the answer says, or without one. Its callback still sees it up, and may hand it on.
TEST_F(HttpApi, AWaitedCommandTakesItsOverlayDownOnEveryEnd) {
  Overlay overlay;
  struct Case {
    const char* end;
    std::function<void()> spoil;
  };
  const Case kCases[] = {
      {"answered", [] {}},
      {"refused", [&] { network.Refuse(UrlConstant::GET_GIFT_BONUS_SUMMON_PET).Always(); }},
      {"garbled", [&] { network.ReplaceBody(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, "{\"code\":1,\"da").Always(); }},
      {"unavailable", [&] { network.ReplaceBody(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, "", 503).Always(); }},
      {"timed out", [&] { network.Fail(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, WebError::kTimeout).Always(); }},
      {"lost", [&] { network.Fail(UrlConstant::GET_GIFT_BONUS_SUMMON_PET).Always(); }},
      {"retried, then answered", [&] { network.Fail(UrlConstant::GET_GIFT_BONUS_SUMMON_PET).Times(2); }},
      {"token timed out", [&] { network.Fail(UrlConstant::TOKEN, WebError::kTimeout).Always(); }},
      {"token refused", [&] { network.Refuse(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, -1, "Invalid token").Always(); }},
      {"reset", [&] { network.Delay(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, 2).Always(); }},
  };
  for (const Case& test : kCases) {
    network.ClearRules();
    test.spoil();
    std::vector<bool> upInCallback;
    api->Waited().OnGetGiftBonusSummonPet([&](const std::string&) { upInCallback.push_back(overlay.up); });
    EXPECT_TRUE(overlay.up) << test.end;
    if (std::string_view(test.end) == "reset") api->ResetAPI();
    driver.Wait(8s);
    EXPECT_FALSE(overlay.up) << test.end;
    EXPECT_THAT(upInCallback, testing::Each(true)) << test.end;
  }

  // Handed on: the command sent from the answer holds the same showing until its own end.
  network.ClearRules();
  network.Delay(UrlConstant::CONFIG_LEVEL, 3);
  api->Waited().GetConfigPet([&](const std::string&) { api->Waited().GetConfigLevel(keep); });
  const int showing = overlay.showing;
  driver.Wait(2s);
  EXPECT_TRUE(overlay.up);
  EXPECT_EQ(overlay.showing, showing) << "one showing for both";
  driver.Wait(3s);
  EXPECT_FALSE(overlay.up);

  // Asked for and then not sent, it is down by the next frame.
  api->Waited();
  settle();
  EXPECT_FALSE(overlay.up);
}

TEST_F(HttpApi, ResetDropsWhatIsUnderWayEvenWhenThePathIsUsedAgain) {
  network.Fail(UrlConstant::CONFIG_SKILL);
  api->GetConfigSkill(keep);
  settle();
  network.Fail(UrlConstant::CONFIG_PET, WebError::kTimeout);
  api->GetConfigPet(keep);
  api->GetConfigLevel(keep);
  api->SaveDataSetting(keep, "{}");
  api->ResetAPI();
  api->GetConfigLevel(keep);
  driver.Wait(3s);
  EXPECT_THAT(answers, SizeIs(1));
  EXPECT_THAT(alerts, IsEmpty());
  EXPECT_EQ(sent().Count(UrlConstant::CONFIG_SKILL), 1);
  EXPECT_EQ(sent().Count(UrlConstant::SAVE_DATA_SETTING), 0);
}

TEST_F(HttpApi, ScreensItsAnswers) {
  struct Case {
    std::string body;
    std::vector<std::string> alerts;
    std::vector<std::string> answers;
  };
  const auto sealed = EncryptExtension::Encrypt;
  const Case kCases[] = {
      {sealed("\uFEFF\u200B{}\u200B"), {}, {"{}"}},
      {sealed(R"({"code":-1,"msg":"Invalid token"})"), {"Invalid token (logged)"}, {}},
      {sealed(R"({"code":-1,"msg":"not logged in"})"), {"Not login"}, {}},
      {sealed(R"({"code":0,"msg":"Invalid token"})"), {}, {R"({"code":0,"msg":"Invalid token"})"}},
      {sealed(R"({"code":-1,"msg":"Out of gifts"})"), {}, {R"({"code":-1,"msg":"Out of gifts"})"}},
      {"bm8gc2FsdCBoZXJl", {}, {""}},
      {"<html>", {"decrypt error"}, {}},
  };
  for (const Case& reply : kCases) {
    network.ReplaceBody(UrlConstant::INIT_DATA_VER_2, reply.body);
    api->GetInitData(keep);
    settle();
    EXPECT_EQ(std::exchange(alerts, {}), reply.alerts);
    EXPECT_EQ(std::exchange(answers, {}), reply.answers);
  }
  EXPECT_THAT(sent().Last(UrlConstant::TRACE_ERROR_LOG).GetString("data"),
              testing::AllOf(StartsWith("Decrypt error http"), HasSubstr("\n[GameVersion]: 100")));
}

TEST_F(HttpApi, GoesOutUnsignedWhenTheTokenStepGivesNone) {
  network.ReplaceBody(UrlConstant::TOKEN, "{broken");
  api->SaveDataSetting(keep, "{}");
  settle();
  EXPECT_EQ(describe(sent().Last(UrlConstant::SAVE_DATA_SETTING)), "setting={}");
  EXPECT_THAT(sent().Last(UrlConstant::TRACE_ERROR_LOG).GetString("data"), StartsWith("errrrrrr_{broken"));
  EXPECT_THAT(alerts, ElementsAre("Invalid token (logged)"));
}

// A line of the log that quotes a whole answer of megabytes goes out as its head, which the server takes and keeps,
// rather than whole, which the server refuses, and reporting it raises no alert.
TEST_F(HttpApi, ALogLineLongerThanTheServerTakesGoesOutAsItsHead) {
  const std::string line = "Decrypt error " + std::string(2 << 20, '{');
  api->InsertLog(line);
  api->InsertLogError(keep, line);
  settle();
  EXPECT_THAT(alerts, IsEmpty());
  for (const char* path : {UrlConstant::TRACE_LOG, UrlConstant::TRACE_ERROR_LOG}) {
    const std::string sent = this->sent().Last(path).GetString("data");
    EXPECT_THAT(sent, StartsWith("Decrypt error {{{")) << path;
    EXPECT_LT(sent.size(), size_t{300} << 10) << path;
  }
  std::ifstream kept(sandbox.DataFolder() + "/client.log");
  const std::string log{std::istreambuf_iterator<char>(kept), {}};
  EXPECT_THAT(log, HasSubstr(" log \"Decrypt error {{{"));
  EXPECT_THAT(log, HasSubstr(" error \"Decrypt error {{{"));
}

// An answer whose handling breaks off with a throw leaves the count of battles that it was asked under behind it no
// more than one that ends: a screen opened later is not held closed as if a battle had begun since.
TEST_F(HttpApi, AnAnswerThatBreaksOffLeavesNoCountOfBattlesBehind) {
  GameStatic::BattlesLaunched = 1;
  api->GetConfigPet([](const std::string&) { throw std::runtime_error("a broken answer"); });
  ++GameStatic::BattlesLaunched;
  settle();
  EXPECT_THAT(driver.TakeFaults(), ElementsAre(HasSubstr("a broken answer")));
  EXPECT_EQ(GameStatic::BattlesWhenAsked, -1);
}

TEST_F(HttpApi, LogsNoCredentials) {
  std::string log;
  Log::SetListener([&](LogLevel, std::string_view line) { log += line; });
  api->VornLogin(keep, "fb", "provider-token");
  settle();
  api->SaveDataSetting(nullptr, "{}");
  settle();
  Log::SetListener(nullptr);

  const JsonMap form = sent().Last(UrlConstant::SAVE_DATA_SETTING);
  const std::string password = OpenEnvelope(answers.at(0)).GetDictionary("data").GetString("sys_pass");
  EXPECT_THAT(log, HasSubstr("user_name"));
  for (const std::string& secret :
       {std::string("provider-token"), password, form.GetString("token"), form.GetString("sign")}) {
    EXPECT_THAT(log, Not(HasSubstr(secret)));
  }
}

TEST_F(HttpApi, DestroyedScreenStillGetsItsAnswer) {
  network.Fail(UrlConstant::SAVE_DATA_SETTING);
  const Ref<Node> screen = Node::Create("Screen");
  api->SaveDataSetting(Bind(screen, [this](const std::string& answer) { keep(answer); }), "{}");
  screen->Destroy();
  driver.Wait(2s);
  EXPECT_THAT(answers, ElementsAre(HasSubstr("success")));
  EXPECT_FALSE(screen);
}

TEST_F(HttpApi, PaymentHandsItsOrderToTheNativeSide) {
  NetHooks::BuyItem = [](const std::string& package, const std::string& order, const ServiceHelper::Answer& done) {
    done(package + ' ' + order);
  };
  network.Replace("cashshop/generate/orderid", JsonMap{{"game_order_id", "o-1"}});
  api->OnCallSDKPayment(keep, "p8");
  settle();
  EXPECT_THAT(answers, ElementsAre("p8 o-1"));
}

}  // namespace
}  // namespace vorn
