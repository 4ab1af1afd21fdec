/*
 * Compares the battle count stored with a request against the current one.
 */
#include "core/asking.h"

#include "core/game_static.h"

namespace vorn {

Asking Asking::Now() {
  // A negative count means that no answer is being handled; 0 is a real count.
  return {GameStatic::BattlesWhenAsked >= 0 ? GameStatic::BattlesWhenAsked : GameStatic::BattlesLaunched};
}

Asking Asking::Present() { return {GameStatic::BattlesLaunched}; }

bool Asking::BattleCameSince() const { return battles != GameStatic::BattlesLaunched; }

}  // namespace vorn
