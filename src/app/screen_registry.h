#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/action.h"
#include "engine/base/ref.h"
#include "engine/scene/reflection.h"

namespace vorn {

class Node;
class ScreenSlot;

/// What a screen is, where that decides what becomes of it as a battle takes the window.
enum class ScreenKind {
  Screen,
  Town,
  Tutorial,
  /// An alert. One that cannot be closed stays over a battle, as it tells of an outage or of a game that cannot go on,
  /// and its answer is the only way on; one that can be closed is a question or a word that gives way.
  Notice,
};

/// What the router's shared steps do with a screen: the back key, the quit question, the reload and closing the main
/// screens for another feature.
struct ScreenRole {
  /// How `CloseAllModuleActive` and a reload close it; hiding it, unless given.
  Action<> close;
  /// What the back key does to it while it is open without a back action of its own; its close, unless given.
  Action<> back;
  /// How a reload closes it, when that is more than its close (a lobby also leaves its connection).
  Action<> quit;
  /// While open it keeps the quit question away, and the back key reaches it without a back action of its own. The
  /// town, its bars and the modes that stand on the back stack for as long as they are open do not count.
  bool counted = true;
  /// Closed when another feature takes the town's place (`CloseAllModuleActive`).
  bool main = false;
  /// The town, which goes with its scene as a battle takes the window, the tutorial, which goes on over its battles,
  /// and an alert say so; a lobby is told by its declaration (`SCREEN_LOBBY`), and every other screen is a screen.
  ScreenKind kind = ScreenKind::Screen;
};

/// Every screen that has opened, in the order of its first opening, with its role. The router's opener puts a screen
/// in when it opens it, so a new screen is reached by the back key, counted and closed by a reload from the start.
class ScreenRegistry {
 public:
  struct Entry {
    const ScreenSlot* slot;
    ScreenRole role;

    void Close() const;
    void Back() const;
    void Quit() const;
    /// Left open as a battle takes the window: the town, the tutorial, an alert that cannot be closed, and a declared
    /// lobby, which its launch hides itself and whose connection or versus panel the battle takes over. Every other
    /// screen gives way, as whatever is open over a lobby that searches would stand over its battle and take its taps.
    bool StaysForBattle() const;
  };

  /// A later registration of the same slot replaces its role. An opener registers its screen before it opens it.
  static void Register(const ScreenSlot& slot, ScreenRole role);
  /// Registers the slot with the default role, unless it is known.
  static void Add(const ScreenSlot& slot);
  static void Forget(const ScreenSlot& slot);
  static const std::vector<Entry>& All();

  /// Whether a counted screen is open.
  static bool AnyCountedOpen();
  /// Every screen, each on its own, so that one that fails leaves the others closed.
  static void CloseAll();
  static void CloseMain();
  /// Closes every open screen but those that stay for a battle, once it has been launched: what their closes lead to,
  /// such as the town or its bar, no longer has the window and does not show.
  static void GiveWayToBattle();
  /// The entry of the screen on that node, if it is registered.
  static const Entry* Of(const Ref<Node>& node);
};

/// A way into a screen from the town, declared beside the screen's opener with the class of the screen that it opens,
/// so that a screen is known before it first opens:
/// `SCREEN_ROUTE(BuyGold, BuyGoldController, [] { MainGameController::Instance().ShowBuyGold(); })`. A screen that
/// opens only while a live event runs for the player names it:
/// `SCREEN_ROUTE_WHILE(AllEventKey::NEWBIE_MISSION, NewbieMission, NewbieMissionController, [] { ... })`. The tests
/// open every route, and fail for a screen of the client that no route opens and that is not declared without one.
struct ScreenRoute {
  std::string name;
  /// The class of the screen, as its component is registered.
  std::string screen;
  /// The live event that must run for the player, if any; the tests run it for their account.
  std::string event;
  void (*open)();
};

/// How a player reaches a screen that no route opens: the route to the screen that it opens from, or none for the
/// town, and what is tapped there in turn (nothing, for a screen that opens with the route's); or, where no taps reach
/// it, why not.
struct ScreenWay {
  std::string route;
  std::vector<std::string> taps = {};
  std::string untapped = {};
};

/// A screen that no route from the town opens, with the reason: it opens only from inside another screen or a battle,
/// or only for some accounts. Declared beside its opener with its way in, unless it is a lobby's battle:
/// `SCREEN_WITHOUT_ROUTE(PopupSell, "the bag's sell button", {"Bag", {"BagController/Item", "btnSell"}})`, or
/// `SCREEN_WITHOUT_ROUTE(LoginInTutorial, "the tutorial's step...", {.untapped = "only a new account's tutorial"})`.
/// The tests open every way with the numbers of its answers at their ends.
struct ScreenWithoutRoute {
  std::string screen;
  std::string reason;
  ScreenWay way = {};
};

/// A screen that the client has but that nothing a player does opens, with the reason: the tests may open it by its
/// route, but no control or flow of the client leads there, so a player who taps round the game never meets it.
/// Declared beside its opener: `SCREEN_NO_PLAYER_OPENS(ArenaMenu, "no control opens the arena chooser")`.
struct ScreenNoPlayerOpens {
  std::string screen;
  std::string reason;
};

/// A lobby of a mode whose battle a player seldom starts from the town, since it needs a season, an hour, a rival,
/// locked teams or a chosen line: declared beside its route, so that the soak lets some lives begin there.
/// `SCREEN_LOBBY(WorldBoss, GameMainWorldBoss, {"WorldBossController/transformStart/btnStart", "btnOkay"})`.
struct ScreenLobby {
  /// The route that opens it.
  std::string route;
  /// The class of the battle that it leads to, as its component is registered.
  std::string battle;
  /// What a player taps there to start the battle.
  std::vector<std::string> way;
  /// What leads from the route's screen to the lobby, where the lobby is a panel of it.
  std::vector<std::string> approach = {};
};

class ScreenRoutes {
 public:
  static bool Declare(const char* name, const char* screen, const char* event, void (*open)());
  static bool DeclareWithout(ScreenWithoutRoute declared);
  static bool DeclareNoPlayerOpens(const char* screen, const char* reason);
  static bool DeclareLobby(ScreenLobby lobby);
  /// In the order of their names.
  static const std::vector<ScreenRoute>& All();
  /// In the order of their screens.
  static const std::vector<ScreenWithoutRoute>& Without();
  /// In the order of their screens.
  static const std::vector<ScreenNoPlayerOpens>& NoPlayerOpens();
  /// In the order of their routes.
  static const std::vector<ScreenLobby>& Lobbies();
};

}  // namespace vorn

#define SCREEN_ROUTE(name, screen, ...) SCREEN_ROUTE_WHILE("", name, screen, __VA_ARGS__)
#define SCREEN_ROUTE_WHILE(event, name, screen, ...)                      \
  static_assert(std::is_class_v<screen>);                                 \
  [[maybe_unused]] static const bool VORN_JOIN(declaresRoute, __LINE__) = \
      ::vorn::ScreenRoutes::Declare(#name, #screen, event, __VA_ARGS__);
#define SCREEN_WITHOUT_ROUTE(screen, reason, ...)                           \
  static_assert(std::is_class_v<screen>);                                   \
  [[maybe_unused]] static const bool VORN_JOIN(declaresNoRoute, __LINE__) = \
      ::vorn::ScreenRoutes::DeclareWithout({#screen, reason __VA_OPT__(, ) __VA_ARGS__});
#define SCREEN_NO_PLAYER_OPENS(screen, reason)                                    \
  static_assert(std::is_class_v<screen>);                                         \
  [[maybe_unused]] static const bool VORN_JOIN(declaresNoPlayerOpens, __LINE__) = \
      ::vorn::ScreenRoutes::DeclareNoPlayerOpens(#screen, reason);
#define SCREEN_LOBBY(route, battle, ...)                                  \
  [[maybe_unused]] static const bool VORN_JOIN(declaresLobby, __LINE__) = \
      ::vorn::ScreenRoutes::DeclareLobby({#route, #battle, __VA_ARGS__});
