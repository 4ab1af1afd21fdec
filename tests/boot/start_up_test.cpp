/*
 * Starts the game under many conditions and follows it from the first request through the server
 * panel and the login to the home screen. Tests prepare stored preferences, region settings or
 * network rules before the start, since the start reads them on its way. Network rules for the
 * same request are used up in the order they were added, one per request, unless Always makes them
 * permanent. A failure should end in an alert whose confirmation starts over, and the last suite
 * checks this for a whole list of requests.
 */
#include <algorithm>

#include "boot/cache_data_config.h"
#include "boot/language_helper.h"
#include "boot/loading_controller.h"
#include "boot/native_helper.h"
#include "boot/server_choice.h"
#include "boot/system_account.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/url_constant.h"
#include "core/utilities/text.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/scene/clock.h"
#include "engine/storage/files.h"
#include "tests/boot/boot_fixture.h"

namespace vorn {
namespace {

constexpr auto kNotStarted = Game::Until::NotStarted;

// Gives the type of each recorded login in the order sent, which shows which way of logging in was
// tried first and what it fell back to.
std::vector<std::string> loginTypes(Game& game) {
  std::vector<std::string> types;
  for (const auto& login : game.Requests().All(UrlConstant::VORN_LOGIN))
    types.push_back(login.params.GetString("type"));
  return types;
}

TEST(StartUp, GoesFromTheServerPanelToHomeWithoutLoggingThePassword) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  std::string log;
  Log::SetListener([&](LogLevel, std::string_view line) { log += line; });
  EXPECT_EQ(game.TextOf("txtCurrentServer"), "Global S1 Ember Vale");
  // While the panel waits for the player, the start must not go on by itself: the configuration is
  // requested only after the panel is passed.
  game.Wait(5s);
  EXPECT_EQ(game.Requests().Count("url_config"), 0);

  game.RunToHome();
  // The listener holds a reference to the local log, so it has to be removed before the test ends.
  Log::SetListener({});
  EXPECT_EQ(game.Requests().Last(UrlConstant::VORN_LOGIN),
            (JsonMap{{"type", "device_id"}, {"token_id", ""}, {"server_id", "1"}}));
  EXPECT_GT(UserInfo::BattleTicket.Value(), 0);
  game.ExpectStockMatchesServer();
  // Without a stored password the next check would mean nothing, so the test stops here if the
  // account is incomplete.
  ASSERT_TRUE(SystemAccount::Load(1).IsComplete());
  EXPECT_THAT(log, testing::Not(HasSubstr(SystemAccount::Load(1).password)));
}

TEST(StartUp, SecondStartKeepsAccountServerAndLanguage) {
  Game game(Account::Veteran, kNotStarted);
  SetGameData(game, "allow_language", JsonMap{{"en", "English"}, {"vi", "Tiếng Việt"}});
  game.PlayEarlierRun([&] {
    // Region 1, server 2. The chosen server comes back as the ending of the name checked below,
    // "1001_2".
    ServerChoice::Remember(1, 2);
    game.RunToHome();
    GameUtilities::SaveDataPref("user_language", "vi", false);
  });
  game.RunToHome();
  // The earlier run stored the account that the server gave the guest, so the second start uses it
  // and not the device.
  EXPECT_THAT(loginTypes(game), ElementsAre("sys_login"));
  EXPECT_EQ(UserInfo::SmartFoxName(), "1001_2");
  EXPECT_EQ(LanguageHelper::LanguageSetting, "vi");
}

TEST(StartUp, ReloadAndLogoutComeBackAndAServerSwitchSkipsTheLogin) {
  Game game;
  Reload(game);
  // A reload logs in without naming a server and does not ask for the server list again.
  EXPECT_FALSE(game.Requests().Last(UrlConstant::VORN_LOGIN).ContainsKey("server_id"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_ALL_SERVER_BY_ZONE), 0);

  MainGameController::Instance().DeepRestartGame();
  game.RunToServerPanel();
  game.RunToHome();

  // Empties the log so that the count below covers the switch alone.
  game.Requests().Clear();
  VornSDKController::Instance().ReLoginWithCurrentData();
  game.RunToHome();
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_LOGIN), 0);
  EXPECT_EQ(UserInfo::SmartFoxName(), "1001_1");
  // The three are the reload, the deep restart and the new login with current data.
  EXPECT_EQ(GameStatic::COUNT_RELOAD, 3);
}

TEST(StartUp, ALoginAnswerWithoutCredentialsKeepsTheGuestsAccount) {
  Game game;
  game.Network().Edit(UrlConstant::VORN_LOGIN,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("user_name", ""); });
  // The blank user name arrives with a reload's login. A further reload still logs in with the
  // stored account, so the blank answer did not overwrite it.
  Reload(game);
  Reload(game);
  EXPECT_EQ(loginTypes(game).back(), "sys_login");
  EXPECT_EQ(UserInfo::SmartFoxName(), "1001_1");
}

TEST(StartUp, AbandonedDownloadsDoNotCountTowardsTheNextStart) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  // This answer is due two seconds after its request, but the game reloads after one, so it
  // arrives during the new start. If it were counted there, the new start would seem complete
  // before the pet table, delayed by five seconds, and would log in within the four seconds
  // watched.
  game.Network().Delay("help_config", 2);
  game.Tap("btnContinue");
  game.Wait(1s);
  game.Network().Delay(UrlConstant::CONFIG_PET, 5);
  MainGameController::Instance().ReloadGame();
  game.Wait(4s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_LOGIN), 0);
  game.RunToHome();
}

TEST(Region, TheFirstToAnswerWinsAndALegacyAccountMovesToIt) {
  Game game(Account::Veteran, kNotStarted);
  EditRemote(game, "server_config", [](const JsonValue& regions) {
    // The second region is a copy of the first with its own key and name, so both are asked at the
    // same address.
    regions.AsList().Add(regions.AsList()[0].AsMap().Clone().Set("key", 2).Set("name", JsonMap{{"en", "Asia"}}));
  });
  const auto server = [](int id, int newness) { return JsonMap{{"server_id", id}, {"name", id}, {"new", newness}}; };
  // Holds back one region's answer for a second, so that region 2 answers first.
  game.Network().Delay(UrlConstant::VORN_ALL_SERVER_BY_ZONE, 1);
  game.Network().Replace(UrlConstant::VORN_ALL_SERVER_BY_ZONE,
                         JsonMap{{"key", 2}, {"server", JsonList{server(3, 0), server(7, 5), server(9, 5)}}});
  // Server 4 is not in the list of region 2, so the remembered choice cannot be used. The highest
  // "new" value decides: servers 7 and 9 tie at 5, and the one listed first, 7, wins.
  GameUtilities::SaveDataPref("last_server_by_region2", 4, false);
  GameUtilities::SaveDataPref("sys_name", "old", false);
  GameUtilities::SaveDataPref("sys_pass", "secret", false);
  game.RunToServerPanel();
  game.Wait(2s);
  EXPECT_EQ(game.TextOf("txtCurrentServer"), "Asia 7");
  // The late answer is still recorded, although it no longer changes the choice.
  EXPECT_EQ(GameStatic::DictionaryResultAllRegion.size(), 2);
  // The account stored without a region moves to the winning region, and the old password entry is
  // emptied.
  EXPECT_EQ(SystemAccount::Load(2).Token(), "old,secret");
  EXPECT_EQ(GameUtilities::GetStringPref("sys_pass", "", false), "");
}

TEST(Region, ADeviceWithExactlyTheLeastMemoryIsTurnedAway) {
  Game game(Account::Veteran, kNotStarted);
  const int memory = game.Services().Device().info.memoryMegabytes;
  // The limit is set to exactly the memory of the device, so equality is already too little.
  EditRemote(game, "game_config", [&](const JsonValue& options) { options.AsMap().Set("require_min_ram", memory); });
  EXPECT_EQ(RunToAlert(game), Localised("not_compatible_device_ram"));
  EXPECT_FALSE(game.IsShown("btnConfirm"));
  // The check comes before any request, and the alert has no button to go on with.
  EXPECT_TRUE(game.Requests().All().empty());
}

TEST(StartUp, ForcedUpdateOpensOnlyAWebLinkAndGoesNoFurther) {
  Game game(Account::Veteran, kNotStarted);
  game.Services().Native().overrideVersion = 7;
  game.Network().ReplaceBody("GameVersionAndroid", "8");
  const std::string alert = RunToAlert(game);
  EXPECT_EQ(alert, Localised("must_download_new_version"));
  game.ConfirmAlert();
  // Confirming opens the store, but the same alert has to stand afterwards, and the next step of
  // the start is never requested.
  game.Wait(2s);
  EXPECT_EQ(game.AlertText(), alert);
  EXPECT_EQ(game.Requests().Count("VersionCacheAndroid"), 0);
  // None of these may reach the system: a local file, a text that reads as a command option, and
  // an address with a space in it.
  for (const char* link : {"file:///etc/passwd", "--help", "https://a b"}) game.Services().Device().OpenURL(link);
  EXPECT_THAT(game.Services().Device().openedLinks, ElementsAre("https://example.com/vorn-pets/store"));
}

TEST(StartUp, BanAndMaintenanceShowTheirAlertsAndStartOver) {
  Game game(Account::Veteran, kNotStarted);
  // The two refusals are met one after the other: the first start ends in the ban, the second in
  // maintenance, and the third finds no rule left and gets through.
  game.Network().Refuse(UrlConstant::INIT_DATA_VER_2, -3, "", JsonMap{{"freedom_day", "May 1"}, {"reason", "cheat"}});
  game.Network().Refuse(UrlConstant::INIT_DATA_VER_2, -2);
  EXPECT_EQ(RunToAlert(game), "This account is banned until May 1.\nReason: cheat");
  game.ConfirmAlert();
  EXPECT_EQ(RunToAlert(game), Localised("maintenance"));
  game.ConfirmAlert();
  game.RunToHome();
}

TEST(Login, ARefusalFallsBackToTheDeviceThreeTimesASecondApart) {
  Game game(Account::Veteran, kNotStarted);
  game.ExpectLoggedError("handleGetDataError");
  SystemAccount{"player9", "forgotten"}.Save(1);
  // The remembered provider is not tried: a complete stored account goes first, and its refusal
  // leads straight to the device.
  GameUtilities::SaveDataPref("last_login_vorn", "fb", false);
  game.Network().Refuse(UrlConstant::VORN_LOGIN, -1).Always();
  EXPECT_EQ(RunToAlert(game), Localised("connection_error"));
  EXPECT_THAT(loginTypes(game), ElementsAre("sys_login", "device_id", "device_id", "device_id"));
  const auto logins = game.Requests().All(UrlConstant::VORN_LOGIN);
  // Four logins have three gaps of a second, so the first and last are three seconds apart.
  EXPECT_NEAR(logins.back().time - logins.front().time, 3, 0.2);
}

TEST(Login, TheRememberedProviderIsUsedAndItsFailureFallsBackToTheDevice) {
  Game game(Account::Veteran, [](Game&) { GameUtilities::SaveDataPref("last_login_vorn", "gg", false); });
  EXPECT_EQ(game.Requests().Last(UrlConstant::VORN_LOGIN).GetString("token_id"),
            game.Services().Google().identity.token);

  // An account without a password does not count as stored, so the remembered provider is asked.
  // It is asked once, and when the player cancels, the device login takes over.
  SystemAccount{"a name without a password", ""}.Save(1);
  GameUtilities::SaveDataPref("last_login_vorn", "fb", false);
  game.Services().Facebook().identity.outcome = SignInResult::Outcome::Cancelled;
  Reload(game);
  EXPECT_EQ(game.Services().Facebook().identity.requests, 1);
  EXPECT_THAT(loginTypes(game), ElementsAre("device_id"));
}

TEST(Login, ThroughTheAccountSdkWithAReplayAfterMaintenanceAndALogout) {
  Game game(Account::Veteran, kNotStarted);
  // In this environment the login goes through the account SDK, and the ordinary login request is
  // never sent.
  AppSettings::Environment = ServerGame::ServerProduct_1;
  game.Network().Refuse(UrlConstant::LOGIN_SDK);
  game.Network().Refuse(UrlConstant::INIT_DATA_VER_2, -2);
  game.RunToServerPanel();
  game.Tap("btnContinue");
  game.Tap("btnSDK");
  game.RunToServerPanel();
  EXPECT_EQ(game.TextOf("txtCurrentServer"), "S1 Ember Vale");
  EXPECT_EQ(RunToAlert(game), Localised("maintenance"));

  game.ConfirmAlert();
  game.RunToHome();
  // The three are the refused one, the one that went on to meet maintenance, and the replay after
  // the alert, which needed no new sign-in from the player.
  EXPECT_EQ(game.Requests().Count(UrlConstant::LOGIN_SDK), 3);
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_LOGIN), 0);

  NativeHelper::Instance().LogoutBrevSDK(true);
  game.WaitFor("btnSDK");
}

TEST(Cache, CurrentCopiesAreReusedAndOthersFetched) {
  Game game(Account::Veteran, [](Game& game) { SetGameData(game, "allow_gcfc", true); });
  // Blanking the stored text makes two tables count as missing, while the raised version below
  // makes the help table outdated. The other tables stay current and must not be requested.
  GameUtilities::SaveDataPref("config_level", "", false);
  GameUtilities::SaveDataPref("data_story_config", "", false);
  GameStatic::ListRegionConfig[0].Set("version_help_config", 2);
  Reload(game);
  for (const char* cached : {"language_config", "upgrade_config", "skill_detail", "config/pet", "config/campaign/v2"}) {
    EXPECT_EQ(game.Requests().Count(cached), 0) << cached;
  }
  for (const char* fetched : {"config/level", "story_config", "help_config", "server_config"}) {
    EXPECT_EQ(game.Requests().Count(fetched), 1) << fetched;
  }

  // A new overall cache version outdates the pet table too, which was reused a moment ago.
  game.Network().Replace(UrlConstant::CONFIG_VERSION_CACHE, JsonMap{{"version_cache", 5}});
  Reload(game);
  EXPECT_EQ(game.Requests().Count("config/pet"), 1);
}

TEST(Cache, ABadAnswerIsNotKept) {
  Game game(Account::Veteran, kNotStarted);
  game.ExpectLoggedError("handleGetDataError");
  SetGameData(game, "allow_gcfc", true);
  // Three kinds of unusable answer: an empty object, an empty list, and text that is not JSON. If
  // one were stored, the start after the alert would read it back and fail again.
  game.Network().ReplaceBody("upgrade_config", "{}");
  game.Network().Replace(UrlConstant::CONFIG_EQUIP_VER_2, JsonList::New());
  game.Network().ReplaceBody("tooltip_config", "<html>");
  RunToAlert(game);
  game.ConfirmAlert();
  game.RunToHome();
  // The second request proves that the bad answer was not taken from the cache.
  EXPECT_EQ(game.Requests().Count("tooltip_config"), 2);
}

TEST(Cache, BuiltInCopiesStandInForTheServer) {
  Game game(Account::Veteran, [](Game& game) { SetGameData(game, "allow_gcfc", true); });
  CacheDataConfig::Folder = Files::DataPath("built_in");
  // The built-in files are made from the copies that the first start stored, so this must happen
  // before the reload.
  for (const std::string table : {"campaign", "equip", "skill", "pet", "level", "lineup", "guardian", "pet_star", "vip",
                                  "exchange_pet", "branch_soul"}) {
    Files::Write(CacheDataConfig::Folder + "/config_" + table + ".json",
                 GameUtilities::GetStringPref("config_" + table, "", false));
  }
  // Its text differs from the server's, so the check below can tell where the tooltip came from.
  Files::Write(CacheDataConfig::Folder + "/tooltip_config.json", R"({"gold": {"en": "Built in"}})");
  GameStatic::ListRegionConfig[0].Set("version_allow_use_client_tooltip_config", 1);
  GameStatic::GET_DATA_FROM_CLIENT = true;
  // As in the reuse test, the new version makes the stored pet table outdated. No request for it
  // can then only mean that the built-in copy was read.
  game.Network().Replace(UrlConstant::CONFIG_VERSION_CACHE, JsonMap{{"version_cache", 5}});
  Reload(game);
  EXPECT_EQ(LanguageHelper::GetTooltipByKey("gold"), "Built in");
  EXPECT_EQ(game.Requests().Count("config/pet"), 0);
  EXPECT_FALSE(GameStatic::ConfigPetModel.empty());
}

TEST(ExpansionFile, IsDownloadedOnceUnderThePackagesVersionCode) {
  Game game(Account::Veteran, kNotStarted);
  game.ExpectLoggedError("handleGetDataError");
  AppSettings::Values.GetDictionary("build").Set("use_obb", true);
  game.Services().Native().versionCode = 42;
  // The file name carries the version code set above and the package name.
  const std::string name = "main.42.com.tamsel.orbalix.obb";
  // The first download fails and the second delivers the bytes, so the alert appears once.
  game.Network().Fail(name);
  game.Network().ReplaceBody(name, "bytes");
  EXPECT_EQ(RunToAlert(game), Localised("connection_error"));
  game.ConfirmAlert();
  game.RunToHome();
  EXPECT_EQ(Files::Read(Files::DataPath("obb/" + name)), "bytes");
  Reload(game);
  EXPECT_EQ(game.Requests().Count(name), 0);
}

TEST(PlatformStart, OkRepeatsEachFailedStepAndGoesOn) {
  Game game(Account::Veteran, kNotStarted);
  game.ExpectLoggedError("handleGetDataError");
  DesktopPlatform& services = game.Services();
  services.Analytics().dependenciesAvailable = false;
  services.RemoteConfig().fetchError = "offline";
  // Keeps the valid region list for the repair and publishes broken JSON in its place.
  const std::string regions = std::exchange(services.RemoteConfig().published["server_config"], "[{");
  services.Store().initializeFailure = "PurchasingUnavailable";
  // This failure raises no alert and is never mended: the adverts simply start without consent.
  services.Consent().updateError = "no network";
  // Listed in the order in which the start meets them. Each entry pairs a piece of the reported
  // reason with the repair that lets the next attempt pass that step.
  const std::pair<const char*, std::function<void()>> failures[] = {
      {"dependencies", [&] { services.Analytics().dependenciesAvailable = true; }},
      {"offline", [&] { services.RemoteConfig().fetchError = ""; }},
      {"no region", [&] { services.RemoteConfig().published["server_config"] = regions; }},
      {"thieu product iap", [&] { services.Store().initializeFailure = ""; }},
  };
  for (const auto& [reason, mend] : failures) {
    EXPECT_EQ(RunToAlert(game), Localised("connection_error"));
    EXPECT_THAT(services.Analytics().EventsNamed("lost_connect").back().Value("reason"), HasSubstr(reason));
    mend();
    game.ConfirmAlert();
  }
  game.RunToHome();
  EXPECT_FALSE(services.Ads().startedWith.consent);
}

// Split at single spaces by the test. The pieces are joined into one string, so a piece that
// another follows must end in a space, or two names would merge.
constexpr const char* kStartUpRequests =
    "vorn/allserver/config url_config game_config language_config GameVersionAndroid VersionCacheAndroid server_config "
    "news_info skill_detail upgrade_config help_config badword_config config/equip/v2 config/pet config/level "
    "config/pet/star config/vip config/pet/convert vorn/login init/v2 mission/daily/info event/all";

// The ways a request can go wrong: a proper refusal, an answer cut off midway, bytes that are no
// answer, no connection, and a connection that runs into its time limit.
enum class Failure { Refused, CutOff, Garbage, NoServer, TimedOut };
constexpr std::chrono::seconds kPatience{60};

// One game serves the whole list of requests for a given failure, so each round starts from
// whatever state the round before it left behind.
class FailingRequest : public testing::TestWithParam<Failure> {
 protected:
  // Makes the request fail in the way under test. Each rule is permanent, because a retry that
  // succeeded would hide whether the game copes with a lasting failure.
  void spoil(const std::string& request) {
    LockstepNetwork& network = game.Network();
    switch (GetParam()) {
      case Failure::Refused:
        return network.Refuse(request).Always();
      case Failure::CutOff:
        return network.ReplaceBody(request, R"({"code": 1, "data": [{"id)").Always();
      case Failure::Garbage:
        return network.ReplaceBody(request, "<html>\xff</html>").Always();
      case Failure::NoServer:
        return network.Fail(request).Always();
      case Failure::TimedOut: {
        LockstepNetwork::Rule& rule = network.Fail(request, WebError::kTimeout);
        // The failure is delivered only after the default time limit of a request, as a real
        // timeout would be. Without the delay this case would pass without testing any waiting.
        rule.delay = WebRequest::Options{}.timeoutSeconds;
        return rule.Always();
      }
    }
  }

  Game game{Account::Veteran, kNotStarted};
};

TEST_P(FailingRequest, NeverEndsInASilentWait) {
  game.ExpectLoggedError("handleGetDataError");
  game.Start();
  for (const std::string& request : Utf8::Split(kStartUpRequests, ' ')) {
    SCOPED_TRACE(request);
    // Removes the previous round's rule, so that one request is broken at a time.
    game.Network().ClearRules();
    spoil(request);
    // Starts the game over by the way that is open: an alert is confirmed, and a game that got
    // through despite the failure is reloaded. In other states the start under way is left to go
    // on.
    if (!game.AlertText().empty()) {
      game.ConfirmAlert();
    } else if (GameStatic::GAME_READY) {
      MainGameController::Instance().ReloadGame();
    }
    // A round ends well in two ways: the player is told of a problem, or the loading screen is
    // gone.
    const auto hasEnded = [&] {
      return !game.AlertText().empty() || !LoadingController::Instance().CheckHaveLoading();
    };
    const double start = Clock::RealTime();
    // The server panel also stops the wait, as it needs a tap before the start goes on to the
    // later requests.
    game.WaitUntil([&] { return hasEnded() || game.IsShown("btnContinue"); }, kPatience);
    if (!hasEnded()) game.Tap("btnContinue");
    game.WaitUntil(hasEnded, kPatience);
    // Each wait above may take up to the limit, so together they could take twice as long. This
    // holds their sum to 60 seconds.
    EXPECT_LT(Clock::RealTime() - start, kPatience.count()) << "the player waited that long with nothing to do";
  }
  game.Network().ClearRules();
  // An enciphered answer that cannot be read is also reported to the server as such.
  if (GetParam() == Failure::CutOff || GetParam() == Failure::Garbage) {
    const std::vector<RequestLog::Entry> reports = game.Requests().All(UrlConstant::TRACE_ERROR_LOG);
    EXPECT_TRUE(std::ranges::any_of(reports, [](const RequestLog::Entry& report) {
      return report.params.GetString("data").starts_with("Decrypt error");
    }));
  }
  // The last failure may have been one that the game gets through without an alert. Otherwise
  // confirming must lead home now that the rules are gone.
  if (game.AlertText().empty()) return;
  game.ConfirmAlert();
  game.RunToHome();
}

// Five failures, each run over the 22 requests of the list with a game of its own.
INSTANTIATE_TEST_SUITE_P(StartUp, FailingRequest,
                         testing::Values(Failure::Refused, Failure::CutOff, Failure::Garbage, Failure::NoServer,
                                         Failure::TimedOut));

}  // namespace
}  // namespace vorn
