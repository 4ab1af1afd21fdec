#pragma once

// The walk of the town that the sweeps share: every button of the town, each tapped once from the town, and Escape
// until what it opened is closed again. What is open is what the screen registry counts as open.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "engine/ui/button.h"
#include "home/home_controller.h"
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

inline bool StandsOnTheBackStack() {
  return std::ranges::any_of(MainGameController::QueueModule,
                             [](const Ref<BasicModule>& screen) { return screen && screen->ActiveInTree(); });
}

/// Presses Escape until no counted screen is open and nothing stands on the back stack; each press must close
/// something. Returns the counted screens in the order in which they closed.
inline std::vector<std::string> CloseWithEscape(Game& game, const std::string& after) {
  std::vector<std::string> closed;
  for (int press = 0; press < 20; ++press) {
    game.Settle();
    const std::vector<std::string> before = OpenCountedScreens();
    const size_t stacked = MainGameController::QueueModule.size();
    if (before.empty() && !StandsOnTheBackStack()) return closed;
    game.Back();
    game.Settle();
    game.Wait(0.5s);
    const std::vector<std::string> now = OpenCountedScreens();
    for (const std::string& name : before) {
      if (std::ranges::find(now, name) == now.end()) closed.push_back(name);
    }
    if (now == before && MainGameController::QueueModule.size() == stacked) {
      ADD_FAILURE() << "Escape leaves open what " << after << " opened: " << testing::PrintToString(now);
      return closed;
    }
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
  const auto tap = [&](const Ref<Node>& button) {
    game.Tap(button);
    game.Settle();
    game.Wait(1s);
  };
  for (;;) {
    if (const Ref<Node> button = nextButton()) {
      const std::vector<Ref<Node>> before = untappedInReach();
      tapped.push_back(button);
      const std::string path = button->Path();
      tap(button);
      const bool unfolded = std::ranges::any_of(
          untappedInReach(), [&](const Ref<Node>& node) { return std::ranges::find(before, node) == before.end(); });
      if (OpenCountedScreens().empty() && (!StandsOnTheBackStack() || unfolded)) openedNothing.push_back(button);
      then(path);
      continue;
    }
    const auto again = std::ranges::find_if(openedNothing, [&](const Ref<Node>& button) {
      if (!button || !game.CanTap(button)) return false;
      tap(button);
      if (nextButton()) return true;
      CloseWithEscape(game, button->Path());
      return false;
    });
    if (again == openedNothing.end()) return;
  }
}

}  // namespace vorn
