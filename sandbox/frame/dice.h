#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"

namespace vorn::sandbox {

/// A number from min to max, both included. All draws come from one source, which --seed makes repeatable.
int Roll(int min, int max);
/// True with the probability, from 0 to 1.
bool Chance(double probability);
/// One of the records, drawn in proportion to their numbers under the key.
JsonMap PickWeighted(const JsonList& records, std::string_view weightKey = "weight");

template <typename T>
T Pick(const std::vector<T>& items) {
  return items.at(Roll(0, static_cast<int>(items.size()) - 1));
}

template <typename T>
void Shuffle(std::vector<T>& items) {
  for (int last = static_cast<int>(items.size()) - 1; last > 0; --last) std::swap(items[last], items[Roll(0, last)]);
}

}  // namespace vorn::sandbox
