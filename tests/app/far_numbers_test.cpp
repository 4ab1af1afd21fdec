// Every screen that the client declares opened while each number that reaches it stands at an end of its range: every
// whole number of every command's answer and of every realtime message at the greatest and then at the least that 64
// bits hold (an item of an int array at an int's), and every time among them far ahead, far back, or a season running
// from far back to far ahead. Each route is opened; each lobby's battle is begun by the lobby's taps, and each screen
// without a route is reached by its declared way in. The screen must take what it is given: it opens, refuses the
// answer as a broken one, or tells the player that its season is not on; nothing throws, no sanitizer speaks, the
// waiting overlay comes down, and no countdown that ends at once asks the server again and again.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "boot/loading_controller.h"
#include "core/game_static.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/scene/clock.h"
#include "tests/support/game.h"
#include "tests/support/lobby_preparations.h"
#include "tests/support/town_walk.h"
#include "ui/popup_controller.h"
#include "ui/popups/bubble_alert.h"

namespace vorn {
namespace {

/// What the numbers of the answers and messages become.
struct Ends {
  enum class Kind { Greatest, Least, Times };

  const char* name;
  Kind kind;
  /// Of `Times`, in seconds: the moment that every moment becomes, other than the server's now, and the span that every
  /// span becomes; a start's moment apart, so that a season can run from long ago to far ahead.
  int64_t (*moment)(int64_t now) = nullptr;
  int64_t span = 0;
  int64_t (*start)(int64_t now) = moment;
  /// Whether the screen must open: a season that runs, however far its ends, is open. Otherwise it may tell the
  /// player that it is over or not yet begun.
  bool opens = false;
};

/// Further than an int holds, so that a countdown narrowed by a cast turns negative and ends at once.
constexpr int64_t kCentury = 3'000'000'000;

int64_t inTheYear3000(int64_t) { return GameStatic::LATEST_TIME; }
int64_t atTheEpoch(int64_t) { return 0; }
int64_t aCenturyAhead(int64_t now) { return now + kCentury; }
int64_t aCenturyBack(int64_t now) { return now - kCentury; }

const Ends kAllEnds[] = {
    {"every number at its greatest", Ends::Kind::Greatest, nullptr, 0, nullptr, true},
    {"every number at its least", Ends::Kind::Least},
    {"every time in the year 3000", Ends::Kind::Times, inTheYear3000, GameStatic::LATEST_TIME},
    {"every time a century ahead", Ends::Kind::Times, aCenturyAhead, kCentury},
    {"every time at 1970", Ends::Kind::Times, atTheEpoch, -GameStatic::LATEST_TIME},
    {"every time a century back", Ends::Kind::Times, aCenturyBack, -kCentury},
    {"every start at 1970 and every end in the year 3000", Ends::Kind::Times, inTheYear3000, GameStatic::LATEST_TIME,
     atTheEpoch, true},
    {"every start a century back and every end a century ahead", Ends::Kind::Times, aCenturyAhead, kCentury,
     aCenturyBack, true},
};

/// Ten years: a whole number that lies so near the clock, in seconds or in milliseconds, is a moment.
constexpr int64_t kMomentsAround = 10LL * 365 * 24 * 3600;
/// A moment so near the clock is the server's now, which stays, so that what runs to a moment still runs to it.
constexpr int64_t kNowAround = 120;
constexpr int64_t kMillisecondsInSecond = 1000;

/// "end_time", "free_at", "time_reset", "start": a key made of words that name a moment or a span of time.
bool namesTime(std::string_view key) {
  static constexpr std::string_view kWords[] = {"time", "date", "at", "end", "start", "expire", "reset"};
  size_t from = 0;
  while (from <= key.size()) {
    const size_t to = std::min(key.find('_', from), key.size());
    const std::string_view word = key.substr(from, to - from);
    if (std::ranges::find(kWords, word) != std::end(kWords)) return true;
    from = to + 1;
  }
  return false;
}

bool namesStart(std::string_view key) { return key.find("start") != std::string_view::npos; }

/// What the number becomes; `wide` for every number that can be sent in 64 bits, which is all but an item of an int
/// array: an int of a message comes as a long in its place, as a time beyond an int does.
int64_t rewritten(const Ends& ends, std::string_view key, int64_t value, bool wide) {
  switch (ends.kind) {
    case Ends::Kind::Greatest:
      return wide ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int32_t>::max();
    case Ends::Kind::Least:
      return wide ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int32_t>::min();
    case Ends::Kind::Times:
      break;
  }
  const auto now = static_cast<int64_t>(Clock::UtcNow());
  for (const int64_t unit : {int64_t{1}, kMillisecondsInSecond}) {
    // In doubles, so that no number of an answer overflows the difference.
    const double off = std::abs(static_cast<double>(value) - static_cast<double>(now * unit));
    if (off < static_cast<double>(kNowAround * unit)) return value;
    if (off < static_cast<double>(kMomentsAround * unit)) return (namesStart(key) ? ends.start : ends.moment)(now)*unit;
  }
  return namesTime(key) ? ends.span : value;
}

bool fitsInt(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// A status ("code") is left as it is: another one only makes the answer a refusal, which shows nothing of the numbers.
constexpr std::string_view kStatus = "code";

void rewriteJson(const Ends& ends, std::string_view key, JsonValue& value);

void rewriteJson(const Ends& ends, const JsonMap& map) {
  for (const std::string& key : map.ListKey()) {
    if (key == kStatus) continue;
    JsonValue value = map.Get(key);
    rewriteJson(ends, key, value);
    map.Set(key, std::move(value));
  }
}

void rewriteJson(const Ends& ends, std::string_view key, JsonValue& value) {
  if (value.GetKind() == JsonValue::Kind::Integer) {
    value = rewritten(ends, key, value.ToLong().Value(), true);
  } else if (value.IsMap()) {
    rewriteJson(ends, value.AsMap());
  } else if (value.IsList()) {
    for (JsonValue& item : value.AsList().Items()) rewriteJson(ends, key, item);
  }
}

void rewriteRealtime(const Ends& ends, std::string_view key, RealtimeValue& value);

void rewriteRealtime(const Ends& ends, const RealtimeObject& object) {
  for (const std::string& key : object.GetKeys()) {
    if (key == kStatus) continue;
    RealtimeValue value = object.Get(key);
    rewriteRealtime(ends, key, value);
    object.Put(key, std::move(value));
  }
}

void rewriteRealtime(const Ends& ends, std::string_view key, RealtimeValue& value) {
  switch (value.GetType()) {
    case RealtimeValue::Type::Int: {
      const int64_t number = rewritten(ends, key, value.ToInt().Value(), true);
      value = fitsInt(number) ? RealtimeValue(static_cast<int>(number)) : RealtimeValue(number);
      break;
    }
    case RealtimeValue::Type::Long:
      value = rewritten(ends, key, value.ToLong().Value(), true);
      break;
    case RealtimeValue::Type::IntArray: {
      const std::vector<ClampedInt> read = value.ToIntArray();
      std::vector<int> numbers(read.begin(), read.end());
      for (int& number : numbers) {
        number = static_cast<int>(std::clamp<int64_t>(rewritten(ends, key, number, false),
                                                      std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
      }
      value = std::move(numbers);
      break;
    }
    case RealtimeValue::Type::Object:
      rewriteRealtime(ends, value.AsObject());
      break;
    case RealtimeValue::Type::Array:
      for (RealtimeValue& item : value.AsArray().Items()) rewriteRealtime(ends, key, item);
      break;
    default:
      break;
  }
}

LockstepNetwork::Rewrite rewriteOf(const Ends& ends) {
  return {.answer = [&ends](const std::string&, const JsonMap& envelope) { rewriteJson(ends, envelope); },
          .message = [&ends](const std::string&, const RealtimeObject& params) { rewriteRealtime(ends, params); }};
}

/// How long the screen stays open, and how often it may ask for one thing meanwhile: a countdown that ends at once and
/// asks again does so every frame or every second.
constexpr auto kWatched = 10s;
constexpr int kMostAsksWhileWatched = 4;

/// What a screen asks before it sells what it lacks, as a lobby with no lives left does at its start.
constexpr const char* kPurchaseQuestion = "PopupAlertBuy";

/// A broken answer is refused so: a report that begins thus, beside the alert of the connection.
constexpr std::string_view kRefusal = "hack__ ";
/// A battle whose start is refused so, and ends at once.
constexpr std::string_view kBattleRefusal = "The battle cannot start: ";

/// "arena_coin client 5000 server -2147483648": the coin shops report to the error log a count of the server's that
/// differs from the player's, and keep the player's, which is what they must do with it.
bool reportsADifferingCount(const std::string& error) {
  static const std::regex kDiffering{R"(^\w+_coin client -?\d+ server -?\d+$)"};
  return std::regex_match(error, kDiffering);
}

Ref<BubbleAlert> newestBubble() {
  const Ref<PopupController> popups = PopupController::FindInstance();
  return popups && !popups->listBubbleAlert.empty() ? popups->listBubbleAlert.back() : nullptr;
}

/// What the screen did while it was watched.
struct Watched {
  bool seenOpen = false;
  bool told = false;
  std::map<std::string, int> asks;
  /// From the opening, or from a way's last step, to the end of the watch.
  double seconds = 0;
  std::vector<std::string> refusals;
};

/// How long a step of a way in may take to come within reach: longer than a screen's answers and its opening take.
constexpr auto kToReachAStep = 10s;
constexpr auto kStepLook = 0.2s;

/// Taps each step once it can be tapped, and stops at one that does not come: a screen before it may have told the
/// player that it is closed, or refused what it was given. Returns whether every step was tapped.
bool tapInTurn(Game& game, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    for (std::chrono::duration<double> waited{}; waited < kToReachAStep && !game.CanTap(step); waited += kStepLook) {
      game.Wait(kStepLook);
    }
    if (!game.CanTap(step)) return false;
    game.Tap(step);
  }
  return true;
}

/// Opens the screen of `screen`'s class by `open` and watches it for `kWatched`, or, where it may take `toOpen` to
/// come, for `kWatched` from when it came.
Watched openAndWatch(Game& game, const std::string& screen, const std::function<void()>& open,
                     std::chrono::duration<double> toOpen = {}) {
  Watched watched;
  size_t asked = game.Requests().All().size();
  const Ref<BubbleAlert> bubbleBefore = newestBubble();
  double started = Clock::RealTime();
  open();
  game.Settle();
  // Of a way in, the steps ask what a player's taps ask; what comes after them is watched.
  if (toOpen.count() > 0) {
    asked = game.Requests().All().size();
    started = Clock::RealTime();
  }
  const std::chrono::duration<double> watch = kWatched;
  const double latest = Clock::RealTime() + (toOpen + watch).count();
  double until = latest;
  // A bubble fades, and a screen whose season is over closes, within the watch, so both are looked for throughout.
  game.WaitUntil(
      [&] {
        const Ref<BubbleAlert> bubble = newestBubble();
        watched.told = watched.told || (bubble && bubble != bubbleBefore) || !game.AlertText().empty() ||
                       ShownClasses().contains(kPurchaseQuestion);
        if (!watched.seenOpen && ShownClasses().contains(screen)) {
          watched.seenOpen = true;
          until = std::min(latest, Clock::RealTime() + watch.count());
        }
        return Clock::RealTime() >= until;
      },
      2 * (toOpen + watch), "the watch to end");
  game.Settle();
  watched.seconds = Clock::RealTime() - started;
  const auto& requests = game.Requests().All();
  for (size_t at = asked; at < requests.size(); ++at) ++watched.asks[requests[at].name];
  for (const std::string& error : game.TakeLoggedErrors()) {
    if (error.find(kRefusal) != std::string::npos || error.find(kBattleRefusal) != std::string::npos) {
      watched.refusals.push_back(error);
    } else if (!reportsADifferingCount(error)) {
      ADD_FAILURE() << "the game logged the error: " << error;
    }
  }
  for (const std::string& fault : game.TakeFaults()) ADD_FAILURE() << "the loop caught: " << fault;
  return watched;
}

/// What the screen must have done with the ends that it was given, and what must have come down.
/// `mustOpen`: whether a screen given a season that runs must open, rather than tell the player anything.
void expectTaken(Game& game, const Ends& ends, const std::string& screen, const Watched& watched,
                 bool mustOpen = true) {
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading()) << "the waiting overlay stayed up";
  const bool refused = !watched.refusals.empty();
  if (ends.opens && mustOpen) {
    EXPECT_TRUE(ShownClasses().contains(screen) || refused)
        << screen << " is not open, and no answer was refused; the alert: " << game.AlertText()
        << "; the bubble: " << game.LastBubble();
  } else {
    EXPECT_TRUE(watched.seenOpen || refused || watched.told)
        << screen << " did not open, no answer was refused, and the player was told nothing";
  }
  // A way in taps for a while and may watch for longer: what is asked is held to the same pace.
  const double watches = std::max(1.0, std::floor(watched.seconds / std::chrono::duration<double>(kWatched).count()));
  for (const auto& [name, count] : watched.asks) {
    EXPECT_LE(count, kMostAsksWhileWatched * watches)
        << name << " was asked " << count << " times in " << watched.seconds << " s";
  }
}

/// A reload closes every screen, and every battle, and forgets what they were given.
void reload(Game& game) {
  MainGameController::Instance().LogOutGame();
  game.RunToHome();
  game.Settle();
  game.TakeFaults();
  game.TakeLoggedErrors();
}

class FarNumbersOfRoute : public testing::TestWithParam<ScreenRoute> {};

TEST_P(FarNumbersOfRoute, OpenItsScreenOrAreRefused) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  for (const Ends& ends : kAllEnds) {
    SCOPED_TRACE(ends.name);
    CloseWithEscape(game, "the town");
    game.Network().RewriteAll(rewriteOf(ends));
    const Watched watched = openAndWatch(game, route.screen, route.open);
    game.Network().RewriteAll({});
    expectTaken(game, ends, route.screen, watched);
    reload(game);
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, FarNumbersOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);

/// A screen that no route opens, and the taps that reach it from a route's screen or from the town: a lobby's battle,
/// or a screen declared with its way in.
struct WayIn {
  std::string screen;
  std::string route;
  std::vector<std::string> taps;
  /// Whether its route is a lobby's, whose world it is reached in.
  bool isLobby = false;
};

void PrintTo(const WayIn& way, std::ostream* out) {
  *out << way.screen << " from " << (way.route.empty() ? "the town" : way.route);
}

std::vector<WayIn> allWaysIn() {
  std::vector<WayIn> ways;
  for (const ScreenLobby& lobby : ScreenRoutes::Lobbies()) {
    std::vector<std::string> taps = lobby.approach;
    taps.insert(taps.end(), lobby.way.begin(), lobby.way.end());
    ways.push_back({lobby.battle, lobby.route, std::move(taps), true});
  }
  for (const ScreenWithoutRoute& declared : ScreenRoutes::Without()) {
    const ScreenWay& way = declared.way;
    // A screen of a lobby's route is reached in the world that the lobby's battle asks for, where its mode is open.
    const bool ofALobby = std::ranges::any_of(ScreenRoutes::Lobbies(),
                                              [&](const ScreenLobby& lobby) { return lobby.route == way.route; });
    if (!way.route.empty() || !way.taps.empty()) ways.push_back({declared.screen, way.route, way.taps, ofALobby});
  }
  return ways;
}

const ScreenRoute& routeCalled(const std::string& name) {
  const auto& routes = ScreenRoutes::All();
  const auto route = std::ranges::find(routes, name, &ScreenRoute::name);
  if (route == routes.end()) throw std::runtime_error("no route is called " + name);
  return *route;
}

/// Longer than a search waits before the computer stands in for a rival, and the battle takes to load.
constexpr auto kToBegin = 15s;

void restoreAccount(Game& game, const JsonMap& account) {
  game.Sandbox().PatchAccount([&](const JsonMap& now) {
    for (const std::string& key : now.ListKey()) now.Remove(key);
    for (const std::string& key : account.ListKey()) now.Set(key, account.Get(key).Clone());
  });
}

class FarNumbersOfWayIn : public testing::TestWithParam<WayIn> {};

TEST_P(FarNumbersOfWayIn, OpenItsScreenOrAreRefused) {
  const WayIn& way = GetParam();
  // A way from the town itself taps from there.
  static const ScreenRoute kTown{"", "HomeController", "", [] {}};
  const ScreenRoute& route = way.route.empty() ? kTown : routeCalled(way.route);
  Game game(Account::Veteran, [&](Game& game) {
    PrepareForRoute(game, route);
    if (way.isLobby) PrepareForLobby(game, way.route);
    PrepareForWay(game, way.screen);
  });
  // A battle begun spends what it costs; each of the ends begins again from the world as it was prepared.
  const JsonMap prepared = game.Sandbox().ReadAccount();
  // A first visit shows what a screen shows only once, as its help, which would stand over its steps.
  CloseWithEscape(game, "the town");
  route.open();
  game.Settle();
  game.Wait(1s);
  CloseWithEscape(game, way.route);
  // With the numbers as they are the way reaches its screen, so that a screen that stays away under the ends is one
  // that took them so, not a way that leads nowhere.
  route.open();
  ASSERT_TRUE(tapInTurn(game, way.taps)) << "a step of the way is not there to tap";
  game.WaitUntil([&] { return ShownClasses().contains(way.screen); }, kToBegin + kWatched, way.screen);
  reload(game);
  for (const Ends& ends : kAllEnds) {
    SCOPED_TRACE(ends.name);
    restoreAccount(game, prepared);
    CloseWithEscape(game, "the town");
    game.Network().RewriteAll(rewriteOf(ends));
    bool withheld = false;
    Watched watched = openAndWatch(
        game, way.screen,
        [&] {
          route.open();
          withheld = !tapInTurn(game, way.taps) && ShownClasses().contains(route.screen);
        },
        kToBegin);
    game.Network().RewriteAll({});
    // A screen that stands open without the next step, as a lobby whose season is over hides its start, tells the
    // player so.
    watched.told = watched.told || withheld;
    expectTaken(game, ends, way.screen, watched, false);
    reload(game);
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, FarNumbersOfWayIn, testing::ValuesIn(allWaysIn()),
                         [](const testing::TestParamInfo<WayIn>& info) { return info.param.screen; });

}  // namespace
}  // namespace vorn
