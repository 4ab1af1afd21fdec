#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {

/// Many scripted players at once on the realtime zones of one sandbox: in each round every one logs in to its zone,
/// searches or asks for its fight, plays the battle to its end by changing turns, reports the end once over HTTP, and
/// leaves. The sandbox's clock is the test's; it moves only where a zone's own rules wait.
class ZoneLoad {
 public:
  struct Player {
    std::unique_ptr<SandboxCaller> caller;
    /// The realtime name.
    std::string name;
    std::string zone;
    std::unique_ptr<ScriptedPeer> peer;
    /// Battles whose end record this player heard, and end reports that were paid, over every round.
    int ends = 0;
    int paid = 0;
    /// End reports that were paid although their battle had been paid already.
    int paidTwice = 0;
    /// The world boss's and the guild boss's damage, as the end records said.
    int64_t damage = 0;
  };

  struct Figures {
    int matches = 0;
    double seconds = 0;
    double slowestReplyMs = 0;
    double MatchesPerSecond() const { return seconds > 0 ? matches / seconds : 0; }
  };

  /// So many players, spread over the arena, guild, world boss, club war and hell gate zones; those of the guild and
  /// the club war found a guild of their own each.
  explicit ZoneLoad(int players);

  /// Each of these fails the test for a zone that it does not know, as does this for any of the host's own modes.
  static void ExpectToKnowEveryHostedMode(SandboxProcess& sandbox);
  /// The end report of the zone's battle, over HTTP, as its client sends it; gives the answer's envelope.
  static JsonMap ReportEnd(SandboxCaller& caller, const std::string& zone);
  /// Asks for a battle in any hosted zone as its client does, alone: the computer or the zone's boss takes the other
  /// seat, at once or after the zone's wait. False for a zone that this does not know.
  static bool AskAlone(SandboxCaller& caller, ScriptedPeer& peer, const std::string& zone);
  /// Pays for the battle that has opened, in a zone whose client pays with an HTTP start after "InitGame"; gives the
  /// answer's code, 1 in a zone that takes its price otherwise, and 0 in one that this does not know.
  static int PayForStart(SandboxCaller& caller, const std::string& zone);

  /// One round of every player; the figures are this round's.
  Figures Round();
  /// The sandbox's resident size, from /proc.
  int64_t SandboxResidentKb() const;

  SandboxProcess& Sandbox() { return sandbox_; }
  std::vector<Player>& Players() { return players_; }
  double Now() const { return now_; }

 private:
  struct Battle;

  void enter(Player& player);
  void ask(Player& player);
  void report(Player& player);
  void send(Player& player, const std::string& command, const RealtimeObject& params, bool toRoom);
  template <typename Call>
  auto timed(Call call);
  void pass(double seconds);

  double now_ = 1'900'000'000;
  SandboxProcess sandbox_;
  std::vector<Player> players_;
  double slowestMs_ = 0;
};

}  // namespace vorn
