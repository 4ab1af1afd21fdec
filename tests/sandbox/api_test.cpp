/*
 * Talks to sandbox processes directly over their web interface, without a game, and checks the
 * rules that clients rely on: which requests are accepted, what survives a kill, how accounts,
 * providers, servers and names relate, and which files are hosted. A fixture gives its tests a
 * fresh sandbox and one caller, and further callers stand for other devices or players. Callers
 * log in before sending signed commands. The last test starts its own sandbox so that it can
 * capture the log.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "core/constants/url_constant.h"
#include "engine/storage/files.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

using testing::HasSubstr;
using testing::Not;

class SandboxApi : public testing::Test {
 protected:
  // The start-up data belongs to whoever the caller is logged in as, so it also serves to tell
  // whether two callers share an account.
  static JsonMap startUpData(SandboxCaller& who) { return who.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data"); }
  static std::string userOf(SandboxCaller& who) { return startUpData(who).GetDictionary("info").GetString("user_id"); }

  // A returning player logs in with the name and password given at the first login, joined by a
  // comma into one token.
  static JsonMap logInAgain(SandboxCaller& who, const JsonMap& credentials) {
    const std::string token = credentials.GetString("user_name") + ',' + credentials.GetString("sys_pass");
    return who.Post(UrlConstant::VORN_LOGIN, {{"type", "sys_login"}, {"token_id", token}});
  }

  // Goes with an empty cookie, as these files must be available to a client that has not logged
  // in.
  WebResponse download(const std::string& target) {
    std::string noCookie;
    return sandbox.Http(target, std::nullopt, noCookie);
  }

  // Declared before the caller, which is built from it: members are initialised in this order and
  // destroyed in reverse.
  SandboxProcess sandbox;
  SandboxCaller caller{sandbox};
};

TEST_F(SandboxApi, RefusesWhatIsNotProperlySigned) {
  // Posts the form just as it is given, without signing it, so that each case below decides what
  // signature it carries.
  const auto save = [&](const JsonMap& form) {
    return caller.Post(UrlConstant::SAVE_DATA_SETTING, form.Set("setting", "{}")).GetString("msg");
  };
  EXPECT_EQ(save(caller.Signature()), "not logged in");
  // Taken before any login, so it belongs to no user. Logging in afterwards must not make it good.
  const JsonMap beforeLogIn = caller.Signature();
  const JsonMap credentials = caller.LogIn();
  SandboxCaller other(sandbox);
  other.LogIn();

  // Three ways to be invalid: no signature at all, a wrong sign over a real token, and a sound
  // signature issued to another user.
  EXPECT_EQ(save(JsonMap::New()), "Invalid token");
  EXPECT_EQ(save(caller.Signature().Set("sign", "0")), "Invalid token");
  EXPECT_EQ(save(other.Signature()), "Invalid token");
  EXPECT_EQ(caller.Get("user/set/setting?setting={}").GetInt("code"), 0);
  EXPECT_EQ(caller.Get("no/such/command").GetInt("code"), 0);
  // Here the signature is good and the content is not, so the message differs, and the setting
  // already stored must not be emptied.
  EXPECT_EQ(caller.Signed(UrlConstant::SAVE_DATA_SETTING, {{"setting", "{broken"}}).GetString("msg"), "wrong_data");
  EXPECT_FALSE(sandbox.ReadAccount().GetDictionary("setting").IsNullOrEmpty());

  const JsonMap signature = caller.Signature();
  EXPECT_EQ(save(signature), "success");
  EXPECT_EQ(save(signature), "Invalid token") << "a token is good for one command";
  EXPECT_EQ(save(beforeLogIn), "Invalid token") << "it was nobody's";

  // The token stays unused across the login, so this tests its owner and not its single use.
  const JsonMap signedBefore = caller.Signature();
  logInAgain(caller, credentials);
  EXPECT_EQ(save(signedBefore), "success") << "a login again leaves a token of the same user good";
}

TEST_F(SandboxApi, KeepsWhatItConfirmedAcrossAKill) {
  const JsonMap credentials = caller.LogIn();
  caller.Signed(UrlConstant::SAVE_DATA_SETTING, {{"setting", R"({"general":{"sound":0}})"}});
  // Killed straight after the answer, with no chance to finish anything: what was confirmed must
  // already be on disk.
  sandbox.Kill();
  const std::string folder = sandbox.DataFolder();
  // Recent writes may be only in the database's write-ahead log, so both files are searched for
  // the password in plain text. The log may be absent, the database may not.
  EXPECT_THAT(*Files::Read(folder + "/sandbox.db") + Files::Read(folder + "/sandbox.db-wal").value_or(""),
              Not(HasSubstr(credentials.GetString("sys_pass"))));
  sandbox.Restart();

  // The caller has not logged in again, so its session has survived the kill too.
  EXPECT_EQ(startUpData(caller).GetDictionary("setting").ToJson(), R"({"general":{"sound":0}})");
  SandboxCaller later(sandbox);
  // The clone keeps the wrong password out of the credentials that the next line uses.
  EXPECT_EQ(logInAgain(later, credentials.Clone().Set("sys_pass", "guess")).GetInt("code"), -1);
  EXPECT_EQ(logInAgain(later, credentials).GetInt("code"), 1);
  EXPECT_EQ(userOf(later), userOf(caller));
}

// A sandbox stopped to have its files edited keeps its ports, and no other sandbox on the machine, drawing a free port
// meanwhile, takes one of them from under its restart.
TEST_F(SandboxApi, StoppedForARestartKeepsItsPortsFromOtherSandboxes) {
  const int httpPort = sandbox.HttpPort();
  const int tcpPort = sandbox.TcpPort();
  sandbox.Stop();
  for (const int port : {httpPort, tcpPort}) {
    const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(other, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With this option a port that merely has old connections lingering could be bound again, so a
    // failure below means that something still holds it.
    setsockopt(other, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    EXPECT_NE(bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << port;
    close(other);
  }
  sandbox.Restart();
  EXPECT_EQ(sandbox.HttpPort(), httpPort);
  EXPECT_EQ(sandbox.TcpPort(), tcpPort);
}

TEST_F(SandboxApi, LinksProvidersAndSwitchesServers) {
  const JsonMap facebook{{"type", "fb"}, {"token_id", "fb-token"}};
  caller.LogIn();
  EXPECT_NE(caller.Signed(UrlConstant::VORN_BINDING, facebook).GetDictionary("data").GetString("facebook_id"), "");

  SandboxCaller other(sandbox);
  other.LogIn();
  // The provider account is already bound to the first caller. The refusal, -2, brings the
  // credentials of the account that holds it, and logging in with them makes both callers the same
  // user.
  const JsonMap taken = other.Signed(UrlConstant::VORN_BINDING, facebook);
  EXPECT_EQ(taken.GetInt("code"), -2);
  logInAgain(other, taken.GetDictionary("data"));
  EXPECT_EQ(userOf(other), userOf(caller));

  // Once unlinked, the same provider token no longer leads to the first caller's account.
  EXPECT_EQ(caller.Signed(UrlConstant::VORN_LOGOUT_3RD, {{"type", "fb"}}).GetInt("code"), 1);
  other.Post(UrlConstant::VORN_LOGIN, facebook);
  EXPECT_NE(userOf(other), userOf(caller));

  // A server that does not exist is refused with 0 and leaves the account where it was; the switch
  // to server 2 shows in the next start-up data.
  EXPECT_EQ(caller.Signed(UrlConstant::VORN_SWITCH_SERVER, {{"server_id", 77}}).GetInt("code"), 0);
  caller.Signed(UrlConstant::VORN_SWITCH_SERVER, {{"server_id", 2}});
  EXPECT_EQ(startUpData(caller).GetDictionary("info").GetInt("server_id"), 2);
  EXPECT_TRUE(caller.Signed(UrlConstant::VORN_ALL_SERVER).GetList("data")[1].AsMap().ContainsKey("level"));
}

TEST_F(SandboxApi, RefusesANameThatAnotherPlayerOfTheServerHoldsAndAllowsOneHeldOnlyOnAnother) {
  // A rename answers 1 when it is accepted and -2 when another player holds the name.
  const auto rename = [](SandboxCaller& who, const std::string& name) {
    return who.Signed(UrlConstant::USER_RENAME, {{"full_name", name}}).GetInt("code");
  };
  caller.LogIn();
  SandboxCaller other(sandbox);
  other.LogIn();
  ASSERT_EQ(rename(caller, "Mirabelle"), 1);
  EXPECT_EQ(rename(other, "Mirabelle"), -2);
  EXPECT_EQ(rename(other, "mirabelle"), 1) << "a name differs from another by its case";
  // Taking a new name gives up the old one, which the other player can then have, and its first
  // owner can no longer get back.
  EXPECT_EQ(rename(caller, "Mirabella"), 1);
  EXPECT_EQ(rename(other, "Mirabelle"), 1) << "a name given up is free";
  EXPECT_EQ(rename(caller, "Mirabelle"), -2);

  caller.Signed(UrlConstant::VORN_SWITCH_SERVER, {{"server_id", 2}});
  ASSERT_EQ(startUpData(caller).GetDictionary("info").GetInt("server_id"), 2);
  EXPECT_EQ(rename(caller, "Mirabelle"), 1) << "a name taken only on another server";
  EXPECT_EQ(startUpData(caller).GetDictionary("info").GetString("full_name"), "Mirabelle");
}

/// A name's length is counted by character, as the client counts it, whatever its bytes or UTF-16 units.
TEST_F(SandboxApi, CountsANameByCharacter) {
  caller.LogIn();
  // The names lie on both sides of the limits, 4 and 16 characters. The fox with two letters is 3
  // characters, though 4 UTF-16 units and 6 bytes, and is refused; with three letters it passes.
  // "Grünwaldschütze1" has 16 characters in 18 bytes and passes, and "Bartholomäusfüßen" has 17
  // and does not.
  const std::pair<const char*, int> renames[] = {
      {"🦊ab", 0}, {"🦊Kit", 1}, {"Grünwaldschütze1", 1}, {"Bartholomäusfüßen", 0}};
  for (const auto& [name, code] : renames) {
    EXPECT_EQ(caller.Signed(UrlConstant::USER_RENAME, {{"full_name", name}}).GetInt("code"), code) << name;
  }
}

TEST_F(SandboxApi, StartsAccountsFromTheirPreset) {
  // Granted before the login, so the new account must start with this amount already included.
  sandbox.Grant({{"elixir", 7}});
  const int64_t elixir = sandbox.Count("elixir");
  caller.LogIn();
  const JsonMap veteran = startUpData(caller);
  EXPECT_EQ(veteran.GetInt("step_newbie"), -1);
  EXPECT_EQ(veteran.GetDictionary("info").GetInt("elixir"), elixir);

  const auto level = caller.Signed(UrlConstant::VORN_ALL_SERVER).GetList("data")[0].AsMap().GetInt("level");
  const JsonMap gameConfig = OpenEnvelope(download("/StreamingAssets/ver_1/game_config").body);
  // The preset's level must open every feature that the hosted configuration locks behind one.
  for (const auto& [feature, needed] : gameConfig.GetDictionary("require_lv")) {
    EXPECT_GE(level, needed.ToInt()) << feature;
  }

  // The kind of account is chosen for a whole sandbox, so a newcomer needs one of its own.
  SandboxProcess fresh(sandbox::AccountKind::New);
  SandboxCaller newcomer(fresh);
  newcomer.LogIn();
  EXPECT_EQ(startUpData(newcomer).GetInt("step_newbie"), 0);
}

TEST_F(SandboxApi, HostsTheStartUpFilesAndNothingOutsideItsFolders) {
  for (const char* name : {"url_config", "server_config", "language_config", "news_info", "skill_detail",
                           "upgrade_config", "help_config", "tooltip_config", "story_config", "badword_config",
                           "GameVersionAndroid", "VersionCacheIOS", "dir_language_config/language_config_en"}) {
    // The doubled slash at the start and the version number in the path must not keep a file from
    // being found.
    const WebResponse file = download(std::string("//StreamingAssets/ver_100/") + name);
    ASSERT_EQ(file.status, 200) << name;
    EXPECT_FALSE(JsonValue::Parse(file.body).IsNull()) << name;
  }
  // Steps out of the folders, written plainly and percent-encoded, a file that does not exist, and
  // a real name followed by an encoded zero byte. All must look the same: not found.
  for (const char* target : {"/asset/../tables/pet.json", "/asset/%2e%2e/%2e%2e/README.md", "/asset/none.png",
                             "/StreamingAssets/ver_1/../tables/pet", "/StreamingAssets/ver_1/news_info.json%00"}) {
    EXPECT_EQ(download(target).status, 404) << target;
  }
}

/// Sends what this process writes to its standard error to a file while it lives: a sandbox started meanwhile
/// inherits it, and goes on writing its log there.
class LogToFile {
 public:
  // Keeps a duplicate of the present standard error, to be put back on destruction. The flush
  // sends anything still buffered to the old place before the switch.
  LogToFile() : file_(testing::TempDir() + "/sandbox_log.txt"), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int log = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDERR_FILENO);
    // Standard error now refers to the file by itself, so this descriptor is no longer needed.
    close(log);
  }
  // A copy would restore and close the same saved descriptor a second time.
  LogToFile(const LogToFile&) = delete;
  ~LogToFile() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  int saved_;
};

// The first version of the check-in answers only the accounts that use it; every other account is told to use the
// second, which is how the client finds the version, and nothing that needs a refusal.
TEST(SandboxCheckIn, AnAccountOnTheSecondVersionIsToldSoAndNothingIsRefused) {
  // Started inside the block below, so that it inherits the redirected output, but held outside
  // it, so that it goes on running after this process has its own back.
  std::optional<SandboxProcess> sandbox;
  std::string log;
  {
    const LogToFile toFile;
    sandbox.emplace();
    log = toFile.File();
  }
  SandboxCaller caller(*sandbox);
  caller.LogIn();
  const JsonMap first = caller.Get(UrlConstant::GET_DATA_CHECK_IN);
  EXPECT_EQ(first.GetInt("code"), 0);
  EXPECT_EQ(first.GetString("msg"), "use_version_2");
  EXPECT_EQ(caller.Get(UrlConstant::GET_DATA_CHECK_IN_VER2).GetInt("code"), 1);
  // Ends the sandbox before its log is read, so that nothing more is written to it.
  sandbox.reset();
  EXPECT_THAT(Files::Read(log).value_or(""), Not(HasSubstr("refused")));
}

}  // namespace
}  // namespace vorn
