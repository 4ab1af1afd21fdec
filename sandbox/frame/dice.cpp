/*
 * Draws rolls, chances and weighted records from one shared generator, built at the first draw, so
 * a seed must be in the options before then.
 */
#include "sandbox/frame/dice.h"

#include <random>

#include "sandbox/frame/options.h"

namespace vorn::sandbox {
namespace {

std::mt19937_64& source() {
  static std::mt19937_64 generator(options.seed ? *options.seed : std::random_device()());
  return generator;
}

double fraction() { return std::uniform_real_distribution<double>()(source()); }

}  // namespace

int Roll(int min, int max) { return max <= min ? min : std::uniform_int_distribution<int>(min, max)(source()); }

bool Chance(double probability) { return fraction() < probability; }

JsonMap PickWeighted(const JsonList& records, std::string_view weightKey) {
  const std::vector<JsonMap> candidates = records.Maps();
  std::vector<double> weights;
  for (const JsonMap& record : candidates) weights.push_back(record.GetDouble(weightKey));
  // Weights 1 and 3 give the second record three draws in four. Without records the distribution
  // yields 0, and at throws.
  return candidates.at(std::discrete_distribution<size_t>(weights.begin(), weights.end())(source()));
}

}  // namespace vorn::sandbox
