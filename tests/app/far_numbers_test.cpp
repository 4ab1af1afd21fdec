// Every declared route opened while each number that reaches its screen stands at an end of its range: every whole
// number of every command's answer and of every realtime message at the greatest and then at the least that its width
// holds, and every time among them far ahead, far back, or a season running from far back to far ahead. The screen
// must take what it is given: it opens, refuses the answer as a broken one, or tells the player that its season is
// not on; nothing throws, no sanitizer speaks, the waiting overlay comes down, and no countdown that ends at once asks
// the server again and again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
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

/// What the number becomes; `wide` for one whose field holds 64 bits.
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
    const int64_t number = value.ToLong();
    value = rewritten(ends, key, number, !fitsInt(number));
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
      // A time beyond an int comes as a long in its place.
      const int64_t number = rewritten(ends, key, value.ToInt(), false);
      value = fitsInt(number) ? RealtimeValue(static_cast<int>(number)) : RealtimeValue(number);
      break;
    }
    case RealtimeValue::Type::Long:
      value = rewritten(ends, key, value.ToLong(), true);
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

/// A broken answer is refused so: a report that begins thus, beside the alert of the connection.
constexpr std::string_view kRefusal = "hack__ ";

Ref<BubbleAlert> newestBubble() {
  const Ref<PopupController> popups = PopupController::FindInstance();
  return popups && !popups->listBubbleAlert.empty() ? popups->listBubbleAlert.back() : nullptr;
}

/// What the screen did while it was watched.
struct Watched {
  bool seenOpen = false;
  bool told = false;
  std::map<std::string, int> asks;
  std::vector<std::string> refusals;
};

Watched openAndWatch(Game& game, const ScreenRoute& route) {
  Watched watched;
  const size_t asked = game.Requests().All().size();
  const Ref<BubbleAlert> bubbleBefore = newestBubble();
  route.open();
  game.Settle();
  // A bubble fades, and a screen whose season is over closes, within the watch, so both are looked for throughout.
  game.WaitUntil(
      [&, until = Clock::RealTime() + std::chrono::duration<double>(kWatched).count()] {
        const Ref<BubbleAlert> bubble = newestBubble();
        watched.told = watched.told || (bubble && bubble != bubbleBefore) || !game.AlertText().empty();
        watched.seenOpen = watched.seenOpen || ShownClasses().contains(route.screen);
        return Clock::RealTime() >= until;
      },
      2 * kWatched, "the watch to end");
  game.Settle();
  const auto& requests = game.Requests().All();
  for (size_t at = asked; at < requests.size(); ++at) ++watched.asks[requests[at].name];
  for (const std::string& error : game.TakeLoggedErrors()) {
    if (error.find(kRefusal) != std::string::npos) {
      watched.refusals.push_back(error);
    } else {
      ADD_FAILURE() << "the game logged the error: " << error;
    }
  }
  for (const std::string& fault : game.TakeFaults()) ADD_FAILURE() << "the loop caught: " << fault;
  return watched;
}

class FarNumbersOfRoute : public testing::TestWithParam<ScreenRoute> {};

TEST_P(FarNumbersOfRoute, OpenItsScreenOrAreRefused) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  for (const Ends& ends : kAllEnds) {
    SCOPED_TRACE(ends.name);
    CloseWithEscape(game, "the town");
    game.Network().RewriteAll(rewriteOf(ends));
    const Watched watched = openAndWatch(game, route);
    game.Network().RewriteAll({});

    EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading()) << "the waiting overlay stayed up";
    const bool refused = !watched.refusals.empty();
    if (ends.opens) {
      EXPECT_TRUE(ShownClasses().contains(route.screen) || refused)
          << route.screen << " is not open, and no answer was refused; the alert: " << game.AlertText()
          << "; the bubble: " << game.LastBubble();
    } else {
      EXPECT_TRUE(watched.seenOpen || refused || watched.told)
          << route.screen << " did not open, no answer was refused, and the player was told nothing";
    }
    for (const auto& [name, count] : watched.asks) {
      EXPECT_LE(count, kMostAsksWhileWatched)
          << name << " was asked " << count << " times in " << kWatched.count() << " s";
    }

    // A reload closes every screen and forgets what they were given.
    MainGameController::Instance().LogOutGame();
    game.RunToHome();
    game.Settle();
    game.TakeFaults();
    game.TakeLoggedErrors();
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, FarNumbersOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);

}  // namespace
}  // namespace vorn
