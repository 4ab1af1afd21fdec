// The gifts for reaching a player level.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kState = "level_gift";
constexpr const char* kLastLevel = "last_level";

constexpr int kGoldPerLevel = 100;
constexpr int kGems = 10;
constexpr int kTickets = 2;
constexpr int kMilestoneLevels = 5;
constexpr int kMilestoneGems = 50;

JsonMap giftOf(int level) {
  const int gems = level % kMilestoneLevels == 0 ? kMilestoneGems : kGems;
  return {{"gold", kGoldPerLevel * level}, {"gem", gems}, {"battle_ticket", kTickets}};
}

/// The command names no level: it gives the gifts of all that the player has reached since the last claim.
JsonValue claimLevelGifts(Request& request) {
  const Account player = request.Player();
  const JsonMap state = player.State(kState);
  const int lastLevel = std::max<int>(static_cast<int>(state.GetInt(kLastLevel)), 1);
  Require(player.Level() > lastLevel, "already_claimed");
  const JsonMap gift = JsonMap::New();
  for (int level = lastLevel + 1; level <= player.Level(); ++level) AddToGift(gift, giftOf(level));
  state.Set(kLastLevel, player.Level());
  return JsonMap{{"gift", player.Grant(gift)}};
}

const Routes kRoutes{Signed(UrlConstant::GET_GIFT_LEVEL_UP, claimLevelGifts)};

const Preset kVeteran{AccountKind::Veteran,
                      [](const Account& player) { player.State(kState).Set(kLastLevel, player.Level()); }};

}  // namespace
}  // namespace vorn::sandbox
