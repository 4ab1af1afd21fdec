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
  const std::string tables[] = {table("pet"), table("skill")};
  const double ours = SecondsPerCall([&] {
    for (const std::string& text : tables) benchmark::DoNotOptimize(JsonValue::Parse(text));
  });
  const double yardstick = SecondsPerCall([&] {
    for (const std::string& text : tables) benchmark::DoNotOptimize(boost::json::parse(text));
  });
  Report("json_vs_boost", ours / yardstick, fmt::format("{:.0f} us against {:.0f}", ours * 1e6, yardstick * 1e6));
}

}  // namespace
}  // namespace vorn
