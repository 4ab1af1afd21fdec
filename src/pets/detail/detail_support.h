#pragma once

// Small steps that the parts of the pet detail screen share.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/enums.h"
#include "core/json.h"
#include "engine/base/ref.h"

namespace vorn {

class Node;

/// The tutorial's steps that play on this screen.
struct DetailStep {
  static constexpr int kLevelUp = 2100;
  static constexpr int kOpenEquipment = 2300;
  static constexpr int kAutoWear = 2400;
  static constexpr int kSecondLevelUp = 3700;
  static constexpr int kSecondOpenEquipment = 3701;
  static constexpr int kSecondAutoWear = 3702;
};

bool InTutorial();
/// At any of the steps above.
bool InDetailTutorial();

/// Hides the waiting overlay. Gives the parsed answer when its "code" is 1, and else an absent map.
JsonMap TakeAnswer(const std::string& result);
/// Puts the upgrade request sent next behind the waiting overlay, which it owns, and plays its sound.
void BeginUpgrade();
/// Writes the player's stock into these counters of the top bar, when there is one.
void RefreshCounters(std::initializer_list<Enums::InfoUserView> kinds);
/// The top bar's counter for an element's stones.
Enums::InfoUserView StoneCounterOf(std::string_view element);

void ShowBubble(std::string_view textKey);
/// Hides and shows an effect, which starts it from the beginning.
void Replay(const Ref<Node>& effect);

}  // namespace vorn
