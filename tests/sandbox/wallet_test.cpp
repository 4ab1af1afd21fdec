/*
 * Runs grants, charges and daily claims as commands on an in-memory store and checks what each
 * leaves behind. Grants and charges are made in one command and read back in a later one, so the
 * counts seen are those that were kept. A listener tallies spending in the player's state, which
 * shows whether a refused charge also takes back what its signals caused. Gift sums are checked on
 * plain maps.
 */
#include <gtest/gtest.h>

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

JsonMap json(const char* text) { return JsonValue::Parse(text).AsMap(); }

const Listener kSpending{Signal::kSpent, [](const Account& player, const Signal& signal) {
                           Increase(player.State("spent"), signal.subject, signal.amount);
                         }};

class Wallet : public testing::Test {
 protected:
  Wallet() { OpenStore(":memory:", false); }

  /// Runs one command, and gives the message of its refusal.
  static std::string command(const std::function<void(const Account&)>& work) {
    // Only a Refusal becomes text; any other exception goes on to fail the test. An empty result
    // means that the command went through.
    try {
      Transact([&] { work(Account::Open("1", 1)); });
      return "";
    } catch (const Refusal& refusal) {
      return refusal.what();
    }
  }
};

TEST_F(Wallet, GrantsEveryShapeOfGift) {
  command([](const Account& player) {
    const JsonMap gift = json(R"({"gold": 1500000000, "full_stones": 3, "stones": {"f": 1}, "three_keys": 2,
        "piece": {"7": 5}, "equip": {"101": 2}, "piece_guardian": {"2": 4}, "pet": [{"id": 7, "star": 2}],
        "piece_general": [{"type": 4, "branch": "f", "quantity": 6}]})");
    player.Grant(gift);
    player.Grant(gift);
  });
  command([](const Account& player) {
    // Two grants of 1.5 billion stop at the cap of 2 billion instead of reaching 3.
    EXPECT_EQ(player.Count("gold"), 2'000'000'000);
    // Each grant gives 3 through full_stones and 1 through stones: (3 + 1) * 2 = 8. The full set
    // leaves "evo" out.
    EXPECT_EQ(player.Count("stones", "f"), 8);
    EXPECT_EQ(player.Count("stones", "evo"), 0);
    EXPECT_EQ(player.Count("diamond_key"), 4);
    EXPECT_EQ(player.Count("equip", "101"), 4);
    EXPECT_EQ(player.FindGuardian(2).GetInt("piece"), 8);
    // Pieces alone do not make a guardian owned.
    EXPECT_THROW(player.OwnedGuardian(2), Refusal);
    const JsonMap pet = player.OwnedPet(7);
    // The 10 pieces are the two grants of 5; the pet granted a second time adds none and leaves
    // its star at 2.
    EXPECT_EQ(std::tuple(pet.GetInt("level"), pet.GetInt("star"), pet.GetInt("piece")), std::tuple(1, 2, 10));
    EXPECT_EQ(player.Document().GetList("piece_general").ToJson(), R"([{"type":4,"branch":"f","quantity":12}])");
  });
}

TEST_F(Wallet, RefusedCommandLeavesNoTrace) {
  command([](const Account& player) {
    player.Grant(json(R"({"gem": 10, "gold": 5, "equip": {"101": 2}})"));
    // One of the two is in use, so a cost of both is refused further down although the count is 2.
    player.FindEquip(101).Set("used", 1);
  });
  const std::pair<const char*, const char*> kCosts[] = {
      {R"({"gem": 11})", "not_enough_gem"},
      {R"({"gem": 10, "gold": 6})", "not_enough_gold"},
      {R"({"gem": 1, "equip": {"101": 2}})", "not_enough_material"},
      {R"({"piece": {"9": 1}})", "not_enough_material"},
      {R"({"gem": -1})", "wrong_data"},
  };
  for (const auto& row : kCosts) {
    const auto pay = [&](const Account& player) {
      // Queued before the charge, so the refusal has to drop it along with the rest of the
      // command.
      AfterCommit([] { ADD_FAILURE() << "a refused command has pushed"; });
      player.Charge(json(row.first));
    };
    EXPECT_EQ(command(pay), row.second) << row.first;
  }
  command([](const Account& player) {
    EXPECT_EQ(player.Count("gem"), 10);
    EXPECT_FALSE(player.FindPet(9));
    player.Charge("gem", 4);
    // The gem costs tried above left nothing in the tally, even where the gems alone would have
    // sufficed.
    EXPECT_EQ(player.State("spent").ToJson(), R"({"gem":4})");
  });
}

TEST_F(Wallet, DailyStateEndsAtMidnight) {
  const auto claim = [](const Account& player) {
    // Increase gives the new count: 1 for the day's first claim, 2 for the next, which is refused.
    Require(Increase(player.DailyState("gift"), "claims") == 1, "again");
  };
  SetClock(1000.0 * kDay);
  EXPECT_EQ(command(claim), "");
  SetClock(EndOfToday() - 1);
  EXPECT_EQ(command(claim), "again");
  // The clock still stands a second before midnight, so this is the end of the same day.
  SetClock(EndOfToday());
  EXPECT_EQ(command(claim), "");
}

TEST(Gifts, AreScaledAndSummedWithoutTouchingTheirSource) {
  const JsonMap gift = json(R"({"gem":2,"stones":{"f":1},"piece_general":[{"type":4,"branch":"f","quantity":3}]})");
  const JsonMap total = JsonMap::New();
  AddToGift(total, gift);
  AddToGift(total, ScaleGift(gift, 2));
  // Had the total shared the gift's inner maps, the second sum would have changed the gift, and
  // its triple would no longer match.
  EXPECT_EQ(total, ScaleGift(gift, 3));
  EXPECT_EQ(total.ToJson(), R"({"gem":6,"stones":{"f":3},"piece_general":[{"type":4,"branch":"f","quantity":9}]})");
}

}  // namespace
}  // namespace vorn::sandbox
