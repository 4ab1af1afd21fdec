/*
 * Times the project's JSON parser against Boost's on the same table texts, and reports the ratio
 * of each round, in which the machine's own speed largely cancels out.
 */
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "bench/measuring.h"
#include "core/json.h"
#include "engine/storage/files.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

/// Without white space, as a server sends it.
std::string table(const std::string& name) {
  const std::string path = fmt::format("{}/sandbox/data/tables/{}.json", Driver::SourceRoot(), name);
  return JsonMap{{"code", 1}, {"data", JsonValue::Parse(Files::Read(path).value())}}.ToJson();
}

TEST(Bench, JsonParsing) {
  // Built before any timing, so that reading the files does not count.
  const std::string tables[] = {table("pet"), table("skill")};
  std::vector<double> ours, yardstick;
  const std::vector<double> ratios = RepeatedRatios(Rounds(5), [&] {
    ours.push_back(SecondsPerCall([&] {
      // Nothing uses the parsed value, so without this the compiler could drop the work being
      // timed.
      for (const std::string& text : tables) benchmark::DoNotOptimize(JsonValue::Parse(text));
    }));
    yardstick.push_back(SecondsPerCall([&] {
      for (const std::string& text : tables) benchmark::DoNotOptimize(boost::json::parse(text));
    }));
    // Above 1 the project's parser is the slower: 300 us against 200 gives 1.5.
    return ours.back() / yardstick.back();
  });
  ReportRatio("json_vs_boost", ratios,
              fmt::format("{:.0f} us against {:.0f}", Median(ours) * 1e6, Median(yardstick) * 1e6));
}

}  // namespace
}  // namespace vorn
