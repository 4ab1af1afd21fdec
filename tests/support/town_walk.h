#pragma once

// The walks that the sweeps share: every button of the town, each tapped once from the town, and Escape until what it
// opened is closed again; and every declared route of a screen, with every button of that screen. What is open is what
// the screen registry counts as open, and what stands on the back stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "core/constants/game_constants.h"
#include "engine/assets/scenes.h"
#include "engine/scene/component_types.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "home/home_controller.h"
#include "rewards/all_event_key.h"
#include "tests/rewards/offer_flags.h"
#include "tests/rewards/rookie.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"

namespace vorn {

/// The counted screens that are open, by the names of their nodes; the news as "news".
inline std::vector<std::string> OpenCountedScreens() {
  std::vector<std::string> open;
  if (PopupController::Instance().IsNewsOpen()) open.emplace_back("news");
  for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) {
    if (entry.role.counted && entry.slot->IsOpen()) open.push_back(entry.slot->GetNode()->Name());
  }
  return open;
}

/// The screens on the back stack that are shown.
inline size_t StackedScreens() {
  return static_cast<size_t>(std::ranges::count_if(MainGameController::QueueModule, [](const Ref<BasicModule>& screen) {
    return screen && screen->ActiveInTree();
  }));
}

/// The nodes of what is open over the town: the screens of the registry and those on the back stack.
inline std::vector<Ref<Node>> OpenScreenNodes() {
  std::vector<Ref<Node>> nodes;
  const auto add = [&](const Ref<Node>& node) {
    if (node && node->ActiveInTree() && std::ranges::find(nodes, node) == nodes.end()) nodes.push_back(node);
  };
  for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) add(entry.slot->GetNode());
  for (const Ref<BasicModule>& screen : MainGameController::QueueModule) {
    if (screen) add(screen->GetNode());
  }
  return nodes;
}

/// The objects shown in the node's subtree, the node among them.
inline size_t ShownObjects(const Ref<Node>& node) {
  size_t shown = 1;
  for (const Ref<Node>& child : node->Children()) {
    if (child->ActiveSelf()) shown += ShownObjects(child);
  }
  return shown;
}

/// What is open on top of the town: the counted screens and the screens that stand on the back stack.
struct OpenScreens {
  std::vector<std::string> counted;
  size_t stacked = 0;
  /// The objects shown on those screens, so that a panel that closes inside a screen counts as closed.
  size_t shown = 0;

  static OpenScreens Now() {
    size_t shown = 0;
    for (const Ref<Node>& screen : OpenScreenNodes()) shown += ShownObjects(screen);
    return {OpenCountedScreens(), StackedScreens(), shown};
  }
  bool Empty() const { return counted.empty() && stacked == 0; }
  /// Whether something is open that was not open in `before`.
  bool Beyond(const OpenScreens& before) const {
    return stacked > before.stacked || std::ranges::any_of(counted, [&](const std::string& name) {
             return std::ranges::find(before.counted, name) == before.counted.end();
           });
  }
  /// The same screens, whatever they show.
  bool operator==(const OpenScreens& other) const { return counted == other.counted && stacked == other.stacked; }
};

/// Presses Escape until no counted screen is open and nothing stands on the back stack; each press must close
/// something, unless a screen is busy (a wheel that turns, a flight of gifts) and refuses for a while. Returns the
/// counted screens in the order in which they closed.
inline std::vector<std::string> CloseWithEscape(Game& game, const std::string& after) {
  // More screens than a walk opens at once.
  constexpr int kMostOpen = 20;
  constexpr int kRefusalsWhileBusy = 8;
  std::vector<std::string> closed;
  int refused = 0;
  for (int press = 0; press < kMostOpen + kRefusalsWhileBusy; ++press) {
    game.Settle();
    const OpenScreens before = OpenScreens::Now();
    if (before.Empty()) return closed;
    game.Back();
    game.Settle();
    game.Wait(0.5s);
    const OpenScreens now = OpenScreens::Now();
    for (const std::string& name : before.counted) {
      if (std::ranges::find(now.counted, name) == now.counted.end()) closed.push_back(name);
    }
    if (now != before || now.shown != before.shown) continue;
    if (++refused <= kRefusalsWhileBusy) {
      game.Wait(1s);
      continue;
    }
    ADD_FAILURE() << "Escape leaves open what " << after << " opened: " << testing::PrintToString(now.counted)
                  << ", and " << now.stacked << " screens on the back stack";
    return closed;
  }
  return closed;
}

/// Taps each button of the town once, also the buttons that paging and expanding bring within reach, and after each,
/// once the game has settled, calls `then` with the button's path. `then` leaves the town as it found it, and so folds
/// what a tap unfolded. When no button is left, those that opened no screen, as a page's arrow or the button that
/// unfolds the extra event icons, are tapped again, one at a time, until one brings a button that has not been tapped
/// within reach.
inline void TapEachButtonOfTheTown(Game& game, const std::function<void(const std::string&)>& then) {
  std::vector<Ref<Node>> tapped, openedNothing;
  const auto untappedInReach = [&] {
    std::vector<Ref<Node>> found;
    for (const Ref<Button>& button :
         MainGameController::Instance().homeController->GetNode()->GetAllInChildren<Button>()) {
      const Ref<Node> node = button->GetNode();
      if (std::ranges::find(tapped, node) == tapped.end() && game.CanTap(node)) found.push_back(node);
    }
    return found;
  };
  const auto nextButton = [&]() -> Ref<Node> {
    const std::vector<Ref<Node>> found = untappedInReach();
    return found.empty() ? Ref<Node>() : found.front();
  };
  for (;;) {
    if (const Ref<Node> button = nextButton()) {
      const std::vector<Ref<Node>> before = untappedInReach();
      tapped.push_back(button);
      const std::string path = button->Path();
      game.TapAndSettle(button);
      const bool unfolded = std::ranges::any_of(
          untappedInReach(), [&](const Ref<Node>& node) { return std::ranges::find(before, node) == before.end(); });
      if (OpenCountedScreens().empty() && (StackedScreens() == 0 || unfolded)) openedNothing.push_back(button);
      then(path);
      continue;
    }
    const auto again = std::ranges::find_if(openedNothing, [&](const Ref<Node>& button) {
      if (!button || !game.CanTap(button)) return false;
      game.TapAndSettle(button);
      if (nextButton()) return true;
      CloseWithEscape(game, button->Path());
      return false;
    });
    if (again == openedNothing.end()) return;
  }
}

/// The declared routes, as parameters of a test named after each.
inline std::string RouteName(const testing::TestParamInfo<ScreenRoute>& info) { return info.param.name; }
inline void PrintTo(const ScreenRoute& route, std::ostream* out) { *out << route.name; }

/// The classes of the components that are shown, as they are registered.
inline std::set<std::string> ShownClasses() {
  std::set<std::string> shown;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<Component>& component : root->GetAllInChildren<Component>()) {
      shown.emplace(ComponentTypes::Of(*component).name);
    }
  }
  return shown;
}

/// Gives the account on which a test opens the route what the route needs: the tests' veteran with every offer that
/// the home opens by itself running, and the live event that the route names. The newbie missions run for an account
/// in its first days, so it is dated today; the sandbox runs an offer's event for an account that names it.
inline void PrepareForRoute(Game& game, const ScreenRoute& route) {
  std::vector<std::string> offers{"all"};
  if (route.event == AllEventKey::NEWBIE_MISSION) {
    MakeRookie(game);
  } else if (!route.event.empty()) {
    offers.push_back(route.event);
  }
  WithOffers(offers)(game);
}

/// Gives one account what every route needs at once, for a test that opens them all in one game.
inline void PrepareForEveryRoute(Game& game) {
  std::vector<std::string> offers{"all"};
  for (const ScreenRoute& route : ScreenRoutes::All()) {
    if (route.event == AllEventKey::NEWBIE_MISSION) {
      MakeRookie(game);
    } else if (!route.event.empty()) {
      offers.push_back(route.event);
    }
  }
  WithOffers(offers)(game);
}

/// Opens the route from the town and waits until it has settled. Fails, and returns false, when it did not open the
/// screen that it names.
inline bool OpenRoute(Game& game, const ScreenRoute& route) {
  route.open();
  game.Settle();
  game.Wait(1s);
  game.Settle();
  const OpenScreens open = OpenScreens::Now();
  const bool opened = !open.Empty() && ShownClasses().contains(route.screen);
  EXPECT_TRUE(opened) << "the route " << route.name << " did not open " << route.screen
                      << "; open: " << testing::PrintToString(open.counted);
  return opened;
}

/// With the route open, taps each button of what it opened once, each from the screen as the route opened it. After
/// each tap that opens something more, `then` gets the button's path; whenever a tap has left other than the route
/// opened it, Escape closes everything and the route is opened again.
inline void TapEachButtonOfTheRoute(Game& game, const ScreenRoute& route,
                                    const std::function<void(const std::string&)>& then) {
  const OpenScreens opened = OpenScreens::Now();
  std::vector<std::string> tapped;
  const auto nextButton = [&]() -> Ref<Node> {
    for (const Ref<Node>& screen : OpenScreenNodes()) {
      for (const Ref<Button>& button : screen->GetAllInChildren<Button>()) {
        const Ref<Node> node = button->GetNode();
        if (std::ranges::find(tapped, node->Path()) == tapped.end() && game.CanTap(node)) return node;
      }
    }
    return {};
  };
  while (const Ref<Node> button = nextButton()) {
    const std::string path = button->Path();
    tapped.push_back(path);
    game.TapAndSettle(button);
    if (Scenes::ActiveName() != GameConstants::HOME_SCENE) {
      ADD_FAILURE() << path << " on " << route.name << " left the town's scene";
      return;
    }
    if (OpenScreens::Now().Beyond(opened)) then(path);
    if (OpenScreens::Now() == opened) continue;
    CloseWithEscape(game, path);
    if (!OpenRoute(game, route)) return;
  }
}

}  // namespace vorn
