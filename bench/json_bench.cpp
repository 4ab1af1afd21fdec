#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <boost/json/parse.hpp>

#include "core/json.h"
#include "core/realtime_object.h"

namespace vorn {
namespace {

/// A configuration answer of about 2 MB, shaped like the pet table.
const std::string& largeTable() {
  static const std::string text = [] {
    const JsonList rows = JsonList::New();
    for (int id = 0; id < 5000; ++id) {
      rows.Add(JsonMap{{"id", id},
                       {"name", fmt::format("Rồng lửa number {}", id)},
                       {"branch", "f"},
                       {"type", id % 9},
                       {"type_random", id % 7},
                       {"hp", id * 731},
                       {"damage", id * 17},
                       {"critical", 5.25},
                       {"armor", id / 8.0},
                       {"point_armor_penetration", 0},
                       {"can_owned", 1},
                       {"resist_branch", JsonMap{{"f", 0.15}, {"e", 0}, {"t", 0}, {"w", -0.1}, {"l", 0}, {"d", 0}}},
                       {"skill", JsonMap{{"1", JsonList{id, id + 1, id + 2}}, {"2", JsonList{id + 3, id + 4}}}},
                       {"support", JsonMap{{"bonus_hp", 20}, {"bonus_damage", 12.5}}},
                       {"story", "A long time ago, in the mountains, a small dragon was born."}});
    }
    return JsonMap{{"code", 1}, {"data", rows}}.ToJson();
  }();
  return text;
}

void ParseTable(benchmark::State& state) {
  const std::string& text = largeTable();
  for (auto _ : state) benchmark::DoNotOptimize(JsonValue::Parse(text));
  state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(ParseTable)->Unit(benchmark::kMillisecond);

/// The yardstick: ParseTable should stay within twice this.
void ParseTableWithBoost(benchmark::State& state) {
  const std::string& text = largeTable();
  for (auto _ : state) benchmark::DoNotOptimize(boost::json::parse(text));
  state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(ParseTableWithBoost)->Unit(benchmark::kMillisecond);

void BuildBoardPiece(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RealtimeObject{{"r", 3}, {"c", 4}, {"t", 2}, {"q", 1}});
}
BENCHMARK(BuildBoardPiece);

}  // namespace
}  // namespace vorn
