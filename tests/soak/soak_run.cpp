#include "tests/soak/soak_run.h"

#include "tests/support/screens.h"

#include <fmt/format.h>

#include <cstdlib>
#include <numeric>
#include <string>

namespace vorn {

std::vector<uint64_t> SoakRun::Seeds(int sliceRuns) {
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
  for (const std::string& screen : AllScreens()) fmt::print("screen there {}\n", screen);
  for (const std::string& screen : reached) fmt::print("screen reached {}\n", screen);
}

}  // namespace vorn
