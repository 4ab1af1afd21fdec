#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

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
  /// How far the clock moves between the sandbox's timers in `pass`.
  static constexpr double kTickStep = 0.5;
  /// Longer than any zone waits before a lone player meets the computer.
  static constexpr double kLongestSearch = 31;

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

  /// The players ask for a battle in the zone at once, and are given one: a lone player meets the computer or the
  /// zone's boss, and two meet each other. Gives whether it opened for all of them.
  bool openBattle(const std::vector<Player*>& players, const std::string& zone) {
    for (Player* player : players) {
      player->peer = std::make_unique<ScriptedPeer>(sandbox, zone, player->name);
      if (!ZoneLoad::AskAlone(*player->caller, *player->peer, zone)) {
        ADD_FAILURE() << "the test does not know how to open a battle in " << zone;
        return false;
      }
    }
    const auto loaded = [&] {
      return std::ranges::all_of(players, [](Player* player) {
        player->peer->Poll();
        return player->peer->Last(ServerCommand::CLIENT_LOAD_ASSET).has_value();
      });
    };
    for (double waited = 0; waited < kLongestSearch && !loaded(); waited += kTickStep) pass(kTickStep);
    return loaded();
  }

  /// Moves the test's clock on by so many seconds, and lets the sandbox run its timers at each step.
  void pass(double seconds) {
    for (double passed = 0; passed < seconds; passed += kTickStep) {
      now += kTickStep;
      sandbox.Order({{"op", "tick"}});
    }
  }

  /// All that the player's account holds, by path, but the sandbox's own record of its battles and what its asks for a
  /// battle count of their searches (the skill arena's last search, the land war's searches of the day), which no
  /// battle takes.
  std::map<std::string, std::string> holdings(const Player& player) {
    const JsonMap account = sandbox.ReadDocument("accounts", player.name);
    account.GetDictionary("features").Remove("hosted_battles");
    account.GetDictionary("features").Remove("hosted_reports");
    std::map<std::string, std::string> paths;
    const std::function<void(const std::string&, const JsonValue&)> walk = [&](const std::string& path,
                                                                               const JsonValue& value) {
      if (!value.IsMap() || value.AsMap().IsNullOrEmpty()) return void(paths.emplace(path, value.ToJson()));
      for (const auto& [key, child] : value.AsMap()) walk(path + "." + key, child);
    };
    walk("", account);
    std::erase_if(paths, [](const auto& entry) {
      return entry.first.ends_with(".state.searched") || entry.first.ends_with(".state.searches");
    });
    return paths;
  }

  /// The paths at which the two differ, with both values.
  static std::string differences(const std::map<std::string, std::string>& was,
                                 const std::map<std::string, std::string>& is) {
    std::string text;
    for (const auto& [path, value] : was) {
      const auto now = is.find(path);
      if (now == is.end() || now->second != value) {
        text += fmt::format("\n  {}: {} -> {}", path, value, now == is.end() ? "absent" : now->second);
      }
    }
    for (const auto& [path, value] : is) {
      if (!was.contains(path)) text += fmt::format("\n  {}: absent -> {}", path, value);
    }
    return text;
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
