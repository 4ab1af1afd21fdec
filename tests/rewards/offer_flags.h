#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/game.h"

namespace vorn {

/// Runs these events for the account: the sandbox keeps offers that change the home screen to the accounts that ask.
inline std::function<void(Game&)> WithOffers(std::vector<std::string> events) {
  return [events](Game& game) {
    game.Sandbox().PatchAccount([events](const JsonMap& account) {
      const JsonMap offers = JsonMap::New();
      for (const std::string& event : events) offers.Set(event, true);
      account.GetDictionary("features").Set("offers", offers);
    });
  };
}

}  // namespace vorn
