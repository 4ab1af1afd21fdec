/*
 * Takes a run's seeds and length from the environment, with the caller's slice as the fallback,
 * and prints its figures and screens as lines of text.
 */
#include "tests/soak/soak_run.h"

#include "app/screen_registry.h"
#include "tests/support/screens.h"

#include <fmt/format.h>

#include <cstdlib>
#include <numeric>
#include <string>

namespace vorn {

std::vector<uint64_t> SoakRun::Seeds(int sliceRuns) {
  // One given seed replaces the whole slice; text that does not begin with a number makes
  // std::stoull throw.
  if (const char* seed = std::getenv("VORN_SEED")) return {std::stoull(seed)};
  std::vector<uint64_t> seeds(sliceRuns);
  std::iota(seeds.begin(), seeds.end(), 1);
  return seeds;
}

int SoakRun::Count(int sliceCount) {
  const char* count = std::getenv("VORN_COUNT");
  return count ? std::stoi(count) : sliceCount;
}

void SoakRun::Report(std::string_view figure, int count) { fmt::print("count {} {}\n", figure, count); }

void SoakRun::ReportScreens(const std::set<std::string>& reached) {
  Screens screens = AllScreens();
  // Only the "there" lines leave these out; the "reached" lines are printed unfiltered.
  for (const ScreenNoPlayerOpens& unopened : ScreenRoutes::NoPlayerOpens()) screens.erase(unopened.screen);
  for (const std::string& screen : screens) fmt::print("screen there {}\n", screen);
  for (const std::string& screen : reached) fmt::print("screen reached {}\n", screen);
}

}  // namespace vorn
