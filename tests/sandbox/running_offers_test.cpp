// Which events the list of running events names, for an account that takes every offer that it may have, as the real
// game's accounts do, and how what it says of them agrees with what their own commands serve.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

constexpr double kDay = 24 * 3600;

// The tests move time by adding to `now`: the sandbox asks its clock for the time, and the clock
// reads this member through the captured `this`. Nothing here waits, and time stands still between
// two commands unless a test changes `now`.
class RunningOffers : public testing::Test {
 protected:
  // The clock is replaced before the login, so the first command that the sandbox gets is already
  // dated by `now`. The offers are switched on after it.
  explicit RunningOffers(sandbox::AccountKind kind = sandbox::AccountKind::New) : sandbox(kind) {
    sandbox.clock = [this] { return now; };
    caller.LogIn();
    offer("all");
  }

  // Sets one flag under the account's `features.offers`, first creating either map where it is
  // absent. The maps are shared handles: the last `Set` goes through a temporary, yet it reaches
  // the account. A flag of `false` is stored rather than removed, which lets it stand against
  // "all".
  void offer(const char* event, bool runs = true) {
    sandbox.PatchAccount([event, runs](const JsonMap& account) {
      if (!account.GetDictionary("features")) account.Set("features", JsonMap::New());
      const JsonMap features = account.GetDictionary("features");
      if (!features.GetDictionary("offers")) features.Set("offers", JsonMap::New());
      features.GetDictionary("offers").Set(event, runs);
    });
  }

  /// Starts the game, as a client does, and gives the events that it is told of.
  std::set<std::string> startUp() {
    // The answer is dropped; the request matters because it counts as the player's visit.
    // `announcements()` leaves it out and reads the list alone.
    caller.Get(UrlConstant::INIT_DATA_VER_2);
    std::set<std::string> events;
    for (const JsonValue& event : caller.Get(UrlConstant::DATA_ALL_EVENT).GetList("data")) {
      events.insert(event.AsMap().GetString("type"));
    }
    return events;
  }

  /// The running events' records, by event key.
  std::map<std::string, JsonMap> announcements() {
    std::map<std::string, JsonMap> records;
    for (const JsonValue& event : caller.Get(UrlConstant::DATA_ALL_EVENT).GetList("data")) {
      // `emplace` keeps the first record if two share a type.
      records.emplace(event.AsMap().GetString("type"), event.AsMap());
    }
    return records;
  }

  // Seconds since the Unix epoch, 17:46:40 into a UTC day and not at midnight. It is declared
  // before `sandbox`, so it has its value before the sandbox is built and outlives it; `caller`
  // comes last because it is built from `sandbox`.
  double now = 1'900'000'000;
  SandboxProcess sandbox;
  SandboxCaller caller{sandbox};
};

class RunningOffersOfTheVeteran : public RunningOffers {
 protected:
  // `TEST_F` needs a fixture that it can build without arguments, so the kind of account is fixed
  // here rather than in the tests.
  RunningOffersOfTheVeteran() : RunningOffers(sandbox::AccountKind::Veteran) {}
};

TEST_F(RunningOffers, TheComebackGiftWaitsForAReturnAfterAWeekAway) {
  EXPECT_FALSE(startUp().contains("gift_comeback")) << "a new account";
  now += 6 * kDay;
  EXPECT_FALSE(startUp().contains("gift_comeback")) << "six days away";
  // Each `startUp()` is a visit, so absence counts from the one before. The visits fall on days 0,
  // 6, 13, 19 and 20: the gap of 6 days opens nothing, and the gap of 7 that ends on day 13 opens
  // the offer.
  now += 7 * kDay;
  EXPECT_TRUE(startUp().contains("gift_comeback")) << "back after a week";
  now += 6 * kDay;
  EXPECT_TRUE(startUp().contains("gift_comeback")) << "the offer's last day";
  // Day 20 is seven days after the return on day 13. The visit on day 19 followed a gap of only
  // six days, so it did not start a new week.
  now += kDay;
  EXPECT_FALSE(startUp().contains("gift_comeback")) << "its week is over";
}

TEST_F(RunningOffersOfTheVeteran, TheVeteranComesBack) { EXPECT_TRUE(startUp().contains("gift_comeback")); }

TEST_F(RunningOffers, OneBuildOfTheFirstPaymentOfferIsAnnounced) {
  std::set<std::string> events = startUp();
  EXPECT_TRUE(events.contains("first_payment"));
  EXPECT_FALSE(events.contains("first_payment_global"));
  // "all" is still set from the constructor, so this shows that naming one build swaps the other
  // out instead of adding to it.
  offer("first_payment_global");
  events = startUp();
  EXPECT_FALSE(events.contains("first_payment"));
  EXPECT_TRUE(events.contains("first_payment_global"));
}

/// An event whose announcement the client reads for more than its running: the command that serves it, and the fields
/// of the announcement's "config" that the client reads, which that command's answer holds too where it has them.
struct ReadAnnouncement {
  const char* event;
  const char* command;
  std::vector<const char*> config;
  /// The client hides the event unless it is announced, so it is announced whenever the command serves it.
  bool servedOnlyWhenAnnounced = false;
};

const ReadAnnouncement kReadAnnouncements[] = {
    {"special_offer", UrlConstant::GET_INFO_SPECIAL_OFFER, {"name_event"}, true},
    {"special_offer_v2", UrlConstant::GET_INFO_SPECIAL_OFFER_NEWBIE, {"name_event"}, true},
    {"sequential_offer", UrlConstant::GET_INFO_SEQUENTIAL_OFFER, {"name_event"}, true},
    {"instantly_pet", UrlConstant::GET_INFO_LETHAL_HEROES, {"pet_event"}},
    {"shop_anniversary", UrlConstant::GET_INFO_SHOP_ANNIVERSARY, {"name_event"}},
    {"shop_halloween_v2", UrlConstant::GET_INFO_SHOP_HALLOWEEN_2, {"name_event"}},
    {"halloween", UrlConstant::GET_DATA_SHOP_HALLOWEEN, {"name_event"}},
};

TEST_F(RunningOffersOfTheVeteran, EachAnnouncementHoldsWhatTheClientReadsFromItAsItsOwnCommandServesIt) {
  const std::map<std::string, JsonMap> records = announcements();
  for (const ReadAnnouncement& read : kReadAnnouncements) {
    const JsonMap served = caller.Get(read.command);
    const auto found = records.find(read.event);
    if (read.servedOnlyWhenAnnounced) {
      // Checks both directions: an announced event must be served with code 1, and one that is not
      // announced must be refused.
      EXPECT_EQ(found != records.end(), served.GetInt("code") == 1) << read.event << ": " << served.ToJson();
    }
    // Holds for every row, so the veteran must be told of all the events in the table. It also
    // guards the use of `found->second` below.
    ASSERT_NE(found, records.end()) << read.event;
    for (const char* field : read.config) {
      const JsonValue& announced = found->second.GetDictionary("config").Get(field);
      EXPECT_FALSE(announced.IsNull() || announced.ToString().empty()) << read.event << " announces no " << field;
      const JsonValue& answered = served.GetDictionary("data").Get(field);
      // A command may leave the field out, and then only the announcement has to hold it. Where
      // both have it, the values are compared as JSON, so their types must agree too.
      if (!answered.IsNull()) EXPECT_EQ(announced.ToJson(), answered.ToJson()) << read.event << ": " << field;
    }
  }
}

TEST_F(RunningOffers, TheSevenDaysAreAnnouncedUntilEveryDayIsClaimedAndAskForTheirDotWhileOneIsClaimable) {
  const auto expectAnnounced = [&](bool running, bool asks, const char* when) {
    const std::map<std::string, JsonMap> records = announcements();
    const auto found = records.find("newbie_rollup");
    // Inside a lambda, a failed `ASSERT` returns from the lambda only: the test goes on with its
    // next step. Here it keeps `found->second` from being read at the end of the map.
    ASSERT_EQ(found != records.end(), running) << when;
    if (running) EXPECT_EQ(found->second.GetInt("is_notify"), asks ? 1 : 0) << when;
    bool unclaimed = false;
    bool claimable = false;
    for (const auto& [day, entry] :
         caller.Get(UrlConstant::GET_GIFT_CHECK_IN_7_DAY).GetDictionary("data").GetDictionary("progress")) {
      // A day that is neither "done" nor "claim" counts as unclaimed but not claimable. Such days
      // keep the event announced without its dot after the first claim.
      unclaimed = unclaimed || entry.AsMap().GetString("status") != "done";
      claimable = claimable || entry.AsMap().GetString("status") == "claim";
    }
    EXPECT_EQ(unclaimed, running) << when << ": what the seven days serve";
    EXPECT_EQ(claimable, asks) << when << ": what the seven days serve";
  };
  const auto claim = [&](int day) {
    EXPECT_EQ(caller.Signed(UrlConstant::RECEIVE_GIFT_CHECK_IN_7_DAY, {{"day", day}}).GetInt("code"), 1) << day;
  };
  expectAnnounced(true, true, "on the first day");
  claim(1);
  expectAnnounced(true, false, "with the first day claimed");
  // After eight days all the remaining days are open at once, so days 2 to 7 are claimed below
  // without moving the clock again.
  now += 8 * kDay;
  expectAnnounced(true, true, "a week later");
  for (int day = 2; day <= 6; ++day) claim(day);
  expectAnnounced(true, true, "with one day left");
  claim(7);
  expectAnnounced(false, false, "with every day claimed");
}

/// The gift with every amount in it multiplied.
JsonMap times(const JsonMap& gift, int64_t factor) {
  // Builds a new map, so the plain gift can be scaled again later. Nested maps are scaled by
  // recursion: {gold: 100, item: {a: 2}} times 3 gives {gold: 300, item: {a: 6}}.
  const JsonMap scaled = JsonMap::New();
  for (const auto& [kind, amount] : gift) {
    scaled.Set(kind, amount.IsMap() ? JsonValue(times(amount.AsMap(), factor)) : JsonValue(factor * amount.ToLong()));
  }
  return scaled;
}

/// Of the paid gift, the kinds and keys that a look shows, for a look that shows a part of the reward.
JsonMap partShown(const JsonMap& paid, const JsonMap& shown) {
  const JsonMap part = JsonMap::New();
  // Walks the look's keys, not the gift's. From {gold: 300, item: {a: 6, b: 3}}, a look of {gold:
  // 1, item: {a: 1}} picks {gold: 300, item: {a: 6}}. The amounts come from the paid gift, so a
  // look with wrong amounts differs from the result.
  for (const auto& [kind, amount] : shown) {
    const JsonValue& got = paid.Get(kind);
    part.Set(kind, amount.IsMap() && got.IsMap() ? JsonValue(partShown(got.AsMap(), amount.AsMap())) : got);
  }
  return part;
}

constexpr const char* kNewServerPromotion = "new_server_promotion";

/// The modes that the promotion multiplies, with their factors, as the sandbox's table says.
std::map<std::string, int64_t> promotedModes() {
  std::map<std::string, int64_t> modes;
  const JsonMap multiply =
      SandboxData("tables/promotions").AsMap().GetDictionary(kNewServerPromotion).GetDictionary("multiply");
  for (const auto& [mode, factor] : multiply) modes.emplace(mode, factor.ToLong());
  return modes;
}

int promotionDays() {
  return SandboxData("tables/promotions").AsMap().GetDictionary(kNewServerPromotion).GetInt("days").Value();
}

/// How the veteran plays a mode whose rewards a promotion multiplies.
struct PromotedMode {
  /// Puts the veteran back before the battle, so that a second win pays as the first did.
  std::function<void(SandboxProcess&)> rewind;
  /// Every look of the battle's reward that the player is shown before it.
  std::function<std::vector<JsonMap>(SandboxCaller&)> looks;
  /// Wins the battle; gives the answer's "data".
  std::function<JsonMap(SandboxCaller&)> win;
};

// Shared by the tower's rewind, look and win. The text signed with the win spells the floor out as
// well, so it must change along with this number.
constexpr int kTowerFloor = 12;

// The keys must be the mode names of the promotion's table. A mode that the table gains and this
// map lacks fails in `plainGifts()`.
const std::map<std::string, PromotedMode> kPromotedModes = {
    {"campaign",
     {[](SandboxProcess& sandbox) {
        sandbox.PatchAccount([](const JsonMap& account) {
          account.GetDictionary("campaign_node")
              .Set("map_diff", 1)
              .Set("map_id", 2)
              .Set("node", 5)
              .Set("is_last", false);
        });
      },
      [](SandboxCaller& caller) {
        for (const JsonValue& stage :
             caller.Get(UrlConstant::CONFIG_CAMPAIGN_VER_2).GetDictionary("data").GetList("campaign")) {
          const JsonMap record = stage.AsMap();
          if (record.GetInt("map_diff") == 1 && record.GetInt("map_id") == 2 && record.GetInt("node") == 5) {
            return std::vector{record.GetDictionary("gift_node")};
          }
        }
        return std::vector<JsonMap>{};
      },
      [](SandboxCaller& caller) {
        // The last argument strings together values of the request: map_diff 1, map_id 2, node 5,
        // win 1, power_point 0 and fast_battle False. The stage must also be the one that the
        // rewind and the look use.
        return caller
            .Signed(UrlConstant::WIN_BOSS,
                    {{"node", 5},
                     {"map_id", 2},
                     {"map_diff", 1},
                     {"win", 1},
                     {"data", "{}"},
                     {"power_point", 0},
                     {"fast_battle", false}},
                    "12510False")
            .GetDictionary("data");
      }}},
    {"tower",
     {[](SandboxProcess& sandbox) {
        sandbox.PatchAccount([](const JsonMap& account) {
          const JsonMap tower = account.GetDictionary("features").GetDictionary("tower");
          tower.Set("floor", kTowerFloor);
          tower.Remove("doubled");
        });
      },
      [](SandboxCaller& caller) {
        const JsonMap info = caller.Get(UrlConstant::GET_INFO_TOWER_VER_2).GetDictionary("data");
        // The floor can be shown twice, as the current one and among the next floors. Both looks
        // are collected, so both must agree with the payment.
        std::vector<JsonMap> looks{info.GetDictionary("floor").GetDictionary("gift")};
        for (const JsonValue& preview : info.GetList("next_floor")) {
          if (preview.AsMap().GetInt("floor") == kTowerFloor) looks.push_back(preview.AsMap().GetDictionary("gift"));
        }
        return looks;
      },
      [](SandboxCaller& caller) {
        // The battle is started before it is ended; the start's answer is not needed.
        caller.Signed(UrlConstant::UPDATE_START_GAME_TOWER);
        // Here the signed text runs through win 1, floor 12, level 30, power_point 0 and
        // fast_battle False.
        return caller
            .Signed(UrlConstant::END_GAME_TOWER,
                    {{"win", 1},
                     {"floor", kTowerFloor},
                     {"level", 30},
                     {"power_point", 0},
                     {"last_line_up", ""},
                     {"fast_battle", false},
                     {"data", "{}"}},
                    "112300False")
            .GetDictionary("data");
      }}},
};

class NewServersPromotion : public RunningOffersOfTheVeteran {
 protected:
  /// What a win of each mode that the promotion covers pays without it.
  std::map<std::string, JsonMap> plainGifts() {
    // The constructor's "all" covers the promotion too, so it takes an explicit `false` to win
    // without it. The flag is set back to true before returning, so callers go on with the
    // promotion switched on.
    offer(kNewServerPromotion, false);
    std::map<std::string, JsonMap> gifts;
    for (const auto& [name, factor] : promotedModes()) {
      const auto mode = kPromotedModes.find(name);
      if (mode == kPromotedModes.end()) {
        ADD_FAILURE() << "the promotion covers " << name << ", which this test cannot play";
        // The mode stays out of the result, so the callers' `kPromotedModes.at()` meets only names
        // that it holds.
        continue;
      }
      mode->second.rewind(sandbox);
      gifts[name] = mode->second.win(caller).GetDictionary("gift");
      // Without this, a battle that paid nothing would pass the later checks, since zero times any
      // factor is zero.
      EXPECT_GT(gifts[name].GetLong("gold"), 0) << name << ": the battle was not paid";
    }
    offer(kNewServerPromotion);
    return gifts;
  }

  /// Wins the mode's battle again and checks that it pays the plain gift so many times over.
  void expectPaid(const std::string& name, const JsonMap& plain, int64_t factor) {
    const PromotedMode& mode = kPromotedModes.at(name);
    mode.rewind(sandbox);
    // Read just before the win, because gold from earlier wins stays on the account. With 1000
    // held, a plain 200 and a factor of 3, the balance must become 1600.
    const int64_t gold = sandbox.Count("gold");
    EXPECT_EQ(mode.win(caller).GetDictionary("gift").ToJson(), times(plain, factor).ToJson()) << name;
    EXPECT_EQ(sandbox.Count("gold"), gold + factor * plain.GetLong("gold")) << name << ": the answer is what is paid";
  }
};

TEST_F(NewServersPromotion, MultipliesEveryModeThatItsTableCoversAndEachShowsWhatItsWinPays) {
  for (const auto& [name, plain] : plainGifts()) {
    SCOPED_TRACE(name);
    const PromotedMode& mode = kPromotedModes.at(name);
    const int64_t factor = promotedModes().at(name);
    // The looks are read before the win, on the same stage that `expectPaid` then rewinds to and
    // wins.
    mode.rewind(sandbox);
    const std::vector<JsonMap> looks = mode.looks(caller);
    ASSERT_FALSE(looks.empty()) << "no look of the reward";
    expectPaid(name, plain, factor);
    for (const JsonMap& look : looks) {
      // An empty look would equal its own empty part and prove nothing.
      ASSERT_FALSE(look.IsNullOrEmpty());
      EXPECT_EQ(look.ToJson(), partShown(times(plain, factor), look).ToJson()) << "what the look shows";
    }
  }
}

TEST_F(NewServersPromotion, RunsForItsDaysFromTheServersFirstDayAlsoAcrossARestart) {
  const std::map<std::string, JsonMap> plain = plainGifts();
  // Midnight UTC of the day on which the fixture starts, 1,899,936,000 for the initial `now`. It
  // is taken before the loop moves the clock.
  const double firstDay = std::floor(now / kDay) * kDay;
  // Days count from 0, so a promotion of N days runs on day N - 1 and is over on day N. The last
  // row looks long after the end.
  const struct {
    double day;
    bool runs;
    bool restart = false;
  } kDays[] = {{promotionDays() - 1.0, true}, {promotionDays() * 1.0, false, true}, {260, false}};
  for (const auto& when : kDays) {
    SCOPED_TRACE(testing::Message() << "day " << when.day);
    // The restart comes while the clock still stands on the last running day. If the days were
    // counted afresh from there, the promotion would outlast its end and the checks for the next
    // day would fail.
    if (when.restart) sandbox.Restart();
    // Noon of the day, well away from the midnights where the promotion changes.
    now = firstDay + when.day * kDay + kDay / 2;
    const std::map<std::string, JsonMap> records = announcements();
    const auto announced = records.find(kNewServerPromotion);
    EXPECT_EQ(announced != records.end(), when.runs);
    // The check above does not stop the test, so the iterator is tested again before use. The end
    // date is the midnight that closes the last day, not noon or the hour at which the server
    // started.
    if (when.runs && announced != records.end())
      EXPECT_EQ(static_cast<double>(announced->second.GetLong("end_date")), firstDay + promotionDays() * kDay);
    // Once the promotion is over its flag is still on, yet a win must pay the plain gift, hence
    // the factor of 1.
    for (const auto& [name, gift] : plain) expectPaid(name, gift, when.runs ? promotedModes().at(name) : 1);
  }
}

}  // namespace
}  // namespace vorn
