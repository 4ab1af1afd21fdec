#pragma once

#include <iterator>

#include "engine/base/random.h"

namespace vorn {

/// A random source of the soak's own, so that its choices and the game's do not disturb each other.
class Luck : public Random {
 public:
  using Random::Random;

  bool OneIn(int count) { return Range(0, count) == 0; }
  /// The items must not be empty.
  template <class Items>
  const auto& Pick(const Items& items) {
    return *std::next(std::begin(items), Range(0, static_cast<int>(std::size(items))));
  }
};

}  // namespace vorn
