#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {

/// Logs the caller in as a new player and gives its realtime name, and what the login gave to `login`. With a guild's
/// name, the player founds that guild unless it is in one already.
inline std::string LogInNewPlayer(SandboxCaller& caller, const std::string& guild = "", JsonMap* login = nullptr) {
  const JsonMap given = caller.LogIn();
  if (login) *login = given;
  const JsonMap info = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info");
  const std::string name = info.GetString("user_id") + "_1";
  if (!guild.empty() && info.GetString("club_id").empty()) {
    const JsonMap founding{{"name", guild}, {"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}};
    EXPECT_EQ(caller.Signed(UrlConstant::CREATE_NEW_GUILD, founding).GetInt("code"), 1) << name;
  }
  return name;
}

/// A sandbox of the test's own, on the test's clock, and the players that it makes there for the hosted zones.
class HostedPlayers : public testing::Test {
 protected:
  explicit HostedPlayers(double start = 1'900'000'000) : now(start) {
    sandbox.clock = [this] { return now; };
  }

  struct Player {
    std::unique_ptr<SandboxCaller> caller;
    /// The realtime name.
    std::string name;
    std::unique_ptr<ScriptedPeer> peer;
    /// What the first login gave, to log in to the same account again.
    std::string userName, password;
  };

  /// A new player, logged in over HTTP, of a guild of its own unless it is to join another.
  Player newPlayer(bool ownGuild = true) {
    Player player{.caller = std::make_unique<SandboxCaller>(sandbox)};
    JsonMap login;
    player.name = LogInNewPlayer(*player.caller, ownGuild ? fmt::format("Hall{}", ++guilds) : "", &login);
    player.userName = login.GetString("user_name");
    player.password = login.GetString("sys_pass");
    return player;
  }

  /// Logs the player in again to its own account, with the name and password that its first login gave, as a client
  /// that the sandbox has forgotten does.
  void logInAgain(Player& player) {
    const JsonMap login = player.caller->Post(
        UrlConstant::VORN_LOGIN, {{"type", "sys_login"}, {"token_id", player.userName + "," + player.password}});
    EXPECT_EQ(login.GetDictionary("data").GetString("user_name"), player.userName) << login.ToJson();
  }

  /// The player's stored record of its battle in the zone, as the sandbox keeps it.
  JsonMap record(const Player& player, const std::string& zone) {
    return sandbox.ReadDocument("accounts", player.name)
        .GetDictionary("features")
        .GetDictionary("hosted_battles")
        .GetDictionary(zone);
  }

  double now;
  SandboxProcess sandbox;
  int guilds = 0;
};

}  // namespace vorn
