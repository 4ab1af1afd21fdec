/*
 * Measures the guild list with 50 and with 500 guilds by rewriting the server's answers before the
 * screen opens, then hands its opening and scrolling frames to the shared comparison.
 */
#include "bench/list_frames.h"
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
  // With this call refused, the tap on "Guild" below leads to the list of guilds.
  game.Network().Refuse(UrlConstant::GET_INFO_GUILD, kNoGuild);
  game.Network().Edit(UrlConstant::GET_DATA_ALL_GUILD, [guilds](const JsonMap& envelope) {
    const JsonList clubs = JsonList::New();
    for (int id = 1; id <= guilds; ++id) {
      // The quantity stays between 0 and 29, so no guild is full: guild 59 has 29 of 30.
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
  FrameMeter meter(DrawEvery());
  game.Frames();
  // Drops the frames so far, so that the opening counts from the tap.
  meter.Take();
  game.Tap("Guild");
  game.WaitFor("optimizeScrollView");
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "optimizeScrollView")};
}

TEST(Bench, GuildList) { ReportListOf500("guild_list", guildListFrames); }

}  // namespace
}  // namespace vorn
