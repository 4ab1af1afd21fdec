#pragma once

#include <map>
#include <memory>
#include <string>

#include "tests/soak/luck.h"

namespace vorn {

class Game;
class SandboxCaller;
class ScriptedPeer;

/// Other players of the game's sandbox, one for each mode where players meet, who join the matchmaking as soon as the
/// client searches there: a search that meets nobody gets the computer only after a wait that a random player seldom
/// sits out. A rival loads, agrees at once to the end of every turn without a move, and now and then leaves the
/// battle; a search that meets nobody it gives up. It is made at the client's first search, so that the client's
/// login comes first, and a rival whom the mode refuses (out of tickets, lives or turns) is made afresh.
class Rivals {
 public:
  Rivals(Game& game, uint64_t seed);
  ~Rivals();

  /// Answers the client's new searches and the rivals' battles; run it often, and between the client's frames.
  void Step();

 private:
  struct Rival;

  void answerSearches();
  void search(Rival& rival, const std::string& zone);
  void play(Rival& rival, const std::string& zone);

  Game& game;
  Luck luck;
  /// By zone.
  std::map<std::string, std::unique_ptr<Rival>> rivals;
  /// When the newest search of the client's that has been answered was sent.
  double answeredUntil = -1;
  int guilds = 0;
};

}  // namespace vorn
