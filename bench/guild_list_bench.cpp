#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

constexpr int kNoGuild = -1;

/// The slowest frame while the guild list opens with that many guilds, and the median one while it scrolls.
std::vector<double> guildListFrames(int guilds) {
  Game game;
  game.Network().Refuse(UrlConstant::GET_INFO_GUILD, kNoGuild);
  game.Network().Edit(UrlConstant::GET_DATA_ALL_GUILD, [guilds](const JsonMap& envelope) {
    const JsonList clubs = JsonList::New();
    for (int id = 1; id <= guilds; ++id) {
      clubs.Add(JsonMap{{"id", std::to_string(id)},
                        {"name", fmt::format("Guild number {}", id)},
                        {"quantity", id % 30},
                        {"max_quantity", 30},
                        {"flag_icon", id % 30 + 1},
                        {"flag_pattern", id % 10 + 1},
                        {"flag_color", id % 12 + 1}});
    }
    envelope.GetDictionary("data").Set("clubs", clubs);
  });
  FrameMeter meter(IsMeasuring() ? 1 : 1000);
  game.Frames();
  meter.Take();
  game.Tap("Guild");
  game.WaitFor("optimizeScrollView");
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  for (int turn = 0; turn < Rounds(20); ++turn) {
    game.Scroll("optimizeScrollView", turn % 10 < 5 ? -1 : 1);
    game.Frames(5);
  }
  return {opening, Median(meter.Take())};
}

TEST(Bench, GuildList) {
  std::vector<double> openings, ratios;
  for (int round = 0; round < Rounds(5); ++round) {
    const std::vector<double> few = InOwnProcess([] { return guildListFrames(50); });
    const std::vector<double> many = InOwnProcess([] { return guildListFrames(500); });
    openings.push_back(many[0]);
    ratios.push_back(many[1] / few[1]);
  }
  Report("guild_list_500_vs_50", Median(ratios));
  Report("guild_list_500_open_ms", Median(openings));
}

}  // namespace
}  // namespace vorn
