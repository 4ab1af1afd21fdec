#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

#include "tests/soak/luck.h"
#include "tests/support/driver/controls.h"
#include "tests/support/screens.h"

namespace vorn {

class BasicModule;
class FaultyNetwork;
class Game;

/// A player without a plan, who knows no screen: taps whatever the pointer can reach, the least tried first, and mixes
/// in double taps, drags, the wheel (mostly over lists), typing, the back key, waits and the loss of focus. Half of its
/// taps go to a control that it has tried least of all on the screen, so that it goes on into what a new screen offers
/// (a purchase, a spin, a move) rather than back to where it came from. A screen that it has never seen before it looks
/// round first: its next few taps go to that screen's own controls rather than to the bars and buttons that every
/// screen shares, and half of them to the tabs and pagers that it has not tried yet, since what a screen holds is often
/// behind those; what such a tap brings up it looks round in turn.
class RandomPlayer {
 public:
  /// On a faulty network the player's patience starts again once the network no longer holds the game up.
  RandomPlayer(Game& game, uint64_t seed, const FaultyNetwork* network = nullptr)
      : game(game), luck(seed), network(network) {}

  /// Makes one input. Throws once the player has been stuck for a minute, having tapped every control on the screen.
  void Act();
  /// Lets time pass in long frames, as on a slow device.
  void Wait(double seconds);

  /// The latest inputs and the texts on screen, for a failure's message.
  std::string Story() const;
  /// Looks round the open screen of that name again, as if it were new: a life that keeps coming back to one screen
  /// would otherwise spend its visits on the bars and buttons that every screen shares.
  void LookRoundAgain(const std::string& screen);
  /// Every screen that has been open after an input.
  const Screens& Reached() const { return reached; }

 private:
  struct Target {
    std::string kind;
    Vec2 point;
    /// Which of the kind's cells.
    int cell = 0;
  };

  void waitForControls();
  void checkForResponse();
  void noticeNewScreens();
  void lookRound(const BasicModule& screen);
  Target chooseTarget();
  /// Of `rivals` picks among the controls, one that has been tried least.
  Target leastTried(const Controls& among, int rivals);
  /// Moves the kind's turn on to its next cell.
  void tapped(const Target& target);
  bool tappedEveryCell() const;
  Vec2 anywhere();
  void note(const std::string& input);
  void click(Vec2 point);

  bool swapPieces();
  void tap();
  void doubleTap();
  void tapTwoThings();
  void tapAnywhere();
  void drag();
  void scroll();
  void type();
  void pressBack();
  void idle();
  void loseFocus();

  /// Since when the player has been waiting through no fault of the network.
  double patientSince(double since) const;

  Game& game;
  Luck luck;
  const FaultyNetwork* network;
  Controls controls;
  std::set<std::string> pagers;
  /// The kinds of control that lie in a scroll view.
  std::set<std::string> inLists;
  std::map<std::string, int> timesTried;
  /// Where the turn of each kind of control through its cells began, and how many taps it has moved on since.
  std::map<std::string, int> firstCell;
  std::map<std::string, int> cellTurns;
  Screens reached;
  /// The path of the screen that opened for the first time, while the player still looks round it.
  std::string newScreenPath;
  int tapsToLookRound = 0;
  /// The controls that were there before the look round turned to a tab or a pager.
  Controls beforePaging;
  std::deque<std::string> latestInputs;

  std::string lastKinds;
  double lastChange = 0;
  int inputsSinceChange = 0;
  /// The cells of each kind that have been tapped since the controls last changed.
  std::map<std::string, std::set<int>> tappedSinceChange;
  double lastWithoutOverlay = 0;
};

}  // namespace vorn
