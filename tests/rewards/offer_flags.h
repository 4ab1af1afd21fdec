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

/// Leaves out the offers that open by themselves as the town first shows, each with a purchase among its few buttons:
/// the first-payment gift's global build is claimed at the first payment, which takes its button away, so a player who
/// buys in one of these before looking along the town's row of event buttons never meets that gift.
inline void WithoutOffersThatOpenByThemselves(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    const JsonMap offers = account.GetDictionary("features").GetDictionary("offers");
    for (const char* offer : {"gift_comeback", "payment_super_sale", "sequential_offer", "special_offer",
                              "instantly_pet", "new_server_promotion"}) {
      offers.Set(offer, false);
    }
  });
}

}  // namespace vorn
