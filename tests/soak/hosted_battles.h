#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/soak/luck.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

class SandboxCaller;

/// Whole realtime battles on the sandbox's battle host, one at a time, between scripted peers that play by what they
/// hear: two players against each other, or one against the zone's computer seat. Turns run out, players leave and
/// connections are cut along the way. Every reply is checked, every player who stays hears the end, and the battle is
/// settled once: its result is recorded once, and its report pays once.
class HostedBattles {
 public:
  HostedBattles();
  ~HostedBattles();

  /// One battle of a zone that the luck picks; what goes wrong fails the test.
  void Play(Luck& luck);

 private:
  struct Player;
  struct Side;
  /// A kind of battle: a hosted mode, and whether two players meet in it or one meets the computer.
  struct Kind {
    std::string zone;
    bool pair = false;
  };

  /// The zone's player by that number, made at its first use; a player whose zone refuses it is made again.
  Player& player(const std::string& zone, int index, bool renew = false);
  bool open(std::vector<Side>& sides, const std::string& zone, Luck& luck);
  void ask(Side& side, const std::string& zone, Luck& luck);
  void fight(std::vector<Side>& sides, const std::string& zone, Luck& luck);
  void settle(std::vector<Side>& sides, const std::string& zone);
  void pass(double seconds);

  double now_ = 1'900'000'000;
  SandboxProcess sandbox_;
  std::map<std::string, std::vector<std::unique_ptr<Player>>> players_;
  std::vector<Kind> kinds_;
  int made_ = 0;
};

}  // namespace vorn
