// The summon screen's banners, bonuses and rate-ups, and the tutorial's guided pulls.

#include <algorithm>

#include "sandbox/feature.h"
#include "sandbox/features/tutorial_gifts.h"

namespace vorn::sandbox {
namespace {

// Sells single and tenfold pulls on the banners of the "summon" table, and gives the two bonuses
// that pulls on banner 3 earn. A pull is paid for first, then drawn card by card, and `award`
// grants the cards and raises the signal; bonuses and guided pulls end in `award` too, but skip
// the payment. Free-pull times, bonus progress, the week's record and the element's refreshes are
// kept in separate states of the player. Every answer that shows a banner is built by
// `describeBanner`, so state has to be changed before it is called.
constexpr int kElementBanner = 2;
constexpr int kBonusBanner = 3;
constexpr int kLowestRare = 5;
// Must differ from 0, which `payForPull` takes for a free pull that is due.
constexpr int kNoFreePull = -1;

JsonMap rules(const char* part) { return TableMap("summon").GetDictionary(part); }
JsonList banners() { return TableMap("summon").GetList("banners"); }
// Holds the week's "turns", "refreshes" and "claimed" together, under the number of the week.
JsonMap weekOf(const Account& player) { return player.StateFor("summon_week", ThisWeek()); }
int tutorialStep(const Account& player) { return player.Document().GetInt("step_newbie").Value(); }

// Pet 7 with 30 pieces becomes {"piece": {"7": 30}}. `isWholeRarePet` relies on there being one
// pet to a card.
JsonMap cardOf(int petId, int pieces) { return {{"piece", JsonMap{{std::to_string(petId), pieces}}}}; }

// The price of a pet hangs on its rarity alone: the star 0 row of the same "type_random" gives it.
int piecesToCombine(const JsonMap& pet) {
  for (const JsonMap& row : TableList("pet_star").Maps()) {
    if (row.GetInt("star") == 0 && row.Get("type_random") == pet.Get("type_random")) return row.GetInt("piece").Value();
  }
  return 0;
}

// Reads only the first entry under "piece", so the card must hold at least one.
bool isWholeRarePet(const JsonMap& card) {
  const auto& [petId, pieces] = *card.GetDictionary("piece").begin();
  const JsonMap pet = RequireRow(TableList("pet"), "id", JsonValue(petId).ToInt());
  return pet.GetInt("type_random") >= kLowestRare && pieces.ToInt() >= piecesToCombine(pet);
}

/// Hands the cards over. A bonus counts as no turn.
void award(const Account& player, int banner, int turns, const JsonList& cards) {
  int rare = 0;
  // Judges what `Grant` returns, not the card that was drawn. The call is also what hands the card
  // over, so it must run once per card.
  for (const JsonMap& card : cards.Maps()) rare += isWholeRarePet(player.Grant(card)) ? 1 : 0;
  Raise(player, {Signal::kSummoned, std::to_string(banner), turns, {{"rare", rare}}});
}

/// Draws a rate, and then a pet of its rarity; of any element when none is given.
JsonMap drawCard(const JsonList& rates, const std::string& element = "") {
  // The rarity is settled before any pet is looked at, so adding pets to a rarity does not make
  // that rarity more likely.
  const JsonMap rate = PickWeighted(rates, "percent");
  const JsonList candidates = JsonList::New();
  for (const JsonMap& pet : TableList("pet").Maps()) {
    if (pet.Get("type_random") != rate.Get("type") || pet.GetInt("can_owned") != 1) continue;
    if (!element.empty() && pet.GetString("branch") != element) continue;
    // A boost shifts the odds only among pets of the rarity already drawn: with a boost of 50 a
    // pet weighs 150 against the 100 of an unboosted one.
    const auto boost = FindRow(TableMap("summon").GetList("rate_ups"), "pet_id", pet.Get("id")).GetInt("boost");
    candidates.Add(JsonMap{{"id", pet.Get("id")}, {"weight", 100 + boost}});
  }
  return cardOf(PickWeighted(candidates).GetInt("id").Value(), rate.GetInt("piece").Value());
}

// The element and the week's pet go round their lists: one place on with each period, and one with each paid refresh.

std::string elementOf(const Account& player) {
  // On day 20 with one refresh and five elements, (20 + 1) % 5 = 1 picks the second. The list must
  // not be empty.
  const JsonList order = rules("element").GetList("order");
  return order[((Today() + player.DailyState("summon_element").GetInt("refreshes")) % order.Count()).Value()]
      .ToString();
}

// Nothing stores the chosen pet: it is worked out anew from the week and its refreshes, so the
// lobby and `claimWeek` agree as long as neither changes in between.
JsonMap weekGiftOf(const Account& player) {
  const JsonList pets = rules("week").GetList("pets");
  const int petId = pets[((ThisWeek() + weekOf(player).GetInt("refreshes")) % pets.Count()).Value()].ToInt().Value();
  return cardOf(petId, rules("week").GetInt("piece").Value());
}

std::string weekStatusOf(const Account& player) {
  // Asked first, because the turns stay at or above the requirement after the claim.
  if (weekOf(player).GetBool("claimed")) return "done";
  return weekOf(player).GetInt("turns") >= rules("week").GetInt("require_summon") ? "claim" : "none";
}

// "current" may pass "target", since pulls go on counting while a bonus waits to be claimed.
JsonMap progressOf(const Account& player) {
  return {{"current", player.State("summon").GetInt("progress")},
          {"target", rules("progress").Get("target")},
          {"type", 1},
          {"id", rules("progress").Get("id")}};
}

/// During the tutorial there is none, since its button would take the place of the one that the hand points at.
int64_t secondsToFreePull(const Account& player, const JsonMap& banner) {
  if (!banner.ContainsKey("free_every") || tutorialStep(player) != -1) return kNoFreePull;
  // The state holds the moment when the next free pull is due. With 1000 stored, 60 seconds are
  // left at 940 and 0 at 1200.
  return std::max<int64_t>(static_cast<int64_t>(player.State("summon_free").GetLong(banner.GetString("id")) - Now()),
                           0);
}

/// One ball for each guided pull still to come. They go by the saved step, so a resumed tutorial never runs short.
int lentBalls(const Account& player) {
  const int step = tutorialStep(player);
  // Step 1092 still lends two balls, 1093 one and 1094 none; 2700 lends one again. A finished
  // tutorial (-1) lends none.
  if (step >= 0 && step < 1093) return 2;
  return step == 1093 || step == 2700 ? 1 : 0;
}

JsonMap describeBanner(const Account& player, int id) {
  const JsonMap banner = RequireRow(banners(), "id", id);
  const JsonMap record{{"quantity", player.Count("summon_ball", std::to_string(id))},
                       {"turn_free", secondsToFreePull(player, banner)}};
  for (const char* key : {"turn_fee_1", "turn_fee_10", "type_random"}) record.Set(key, banner.Get(key));
  if (id == kElementBanner) {
    record.Set("branch", elementOf(player)).Set("branch_free", EndOfToday() - Now());
    record.Set("cost_config", rules("element").Get("cost"));
  }
  if (id == kBonusBanner) {
    // Raises only the number shown. The lent balls are not in the player's count, so `payForPull`
    // cannot charge them.
    Increase(record, "quantity", lentBalls(player));
    record.Set("progress", progressOf(player)).Set("turn_week", weekOf(player).GetInt("turns"));
    record.Set("next_week", EndOfThisWeek() - Now()).Set("reset_week_fee", rules("week").Get("cost"));
    record.Set("progress_week", JsonMap{{"require_summon", rules("week").Get("require_summon")},
                                        {"status", weekStatusOf(player)},
                                        {"gift", weekGiftOf(player)}});
  }
  return record;
}

JsonValue info(Request& request) {
  const JsonMap data = JsonMap::New();
  for (const JsonMap& banner : banners().Maps()) {
    data.Set("summon_" + banner.GetString("id"), describeBanner(request.Player(), banner.GetInt("id").Value()));
  }
  return data;
}

/// A single pull is free whenever a free one is due, however the client meant to pay. Says how it was paid: "free",
/// "turn" (in balls) or "gem".
std::string payForPull(const Account& player, const JsonMap& banner, int turns, const std::string& payment) {
  const std::string id = banner.GetString("id");
  if (turns == 1 && secondsToFreePull(player, banner) == 0) {
    // Counted from now and not from when the pull fell due, so free pulls that were missed do not
    // pile up.
    player.State("summon_free").Set(id, Now() + banner.GetInt("free_every"));
    return "free";
  }
  if (payment == "turn") {
    player.Charge({{"summon_ball", JsonMap{{id, turns}}}});
    return payment;
  }
  const auto gems = banner.GetInt("turn_fee_" + std::to_string(turns));
  // Refuses unknown kinds of payment, and a banner without a gem price, which would otherwise be
  // pulled for nothing.
  Require(payment == "gem" && gems > 0);
  player.Charge("gem", gems);
  return payment;
}

JsonValue pull(Request& request) {
  const Account player = request.Player();
  const int id = request.Int("summon_id");
  const int turns = request.Int("quantity");
  // Also keeps the fee's key to "turn_fee_1" or "turn_fee_10".
  Require(turns == 1 || turns == 10);
  const JsonMap banner = RequireRow(banners(), "id", id);
  // Paid before anything is drawn, so a refused payment yields no cards.
  const std::string paid = payForPull(player, banner, turns, request.Text("type"));

  const std::string element = id == kElementBanner ? elementOf(player) : "";
  const JsonList cards = JsonList::New();
  // Each turn is drawn on its own, so ten pulls may bring the same pet more than once.
  for (int turn = 0; turn < turns; ++turn) cards.Add(drawCard(banner.GetList("type_random"), element));
  award(player, id, turns, cards);
  const JsonMap answer{{"gift", cards}, {"paid", paid}, {"gem", player.Count("gem")}};
  if (id != kBonusBanner) return answer;

  // Every paid way counts alike here, a free pull included. Guided pulls and bonuses never reach
  // this line.
  Increase(player.State("summon"), "progress", turns);
  const int64_t weekTurns = Increase(weekOf(player), "turns", turns);
  return answer.Set("info", JsonMap{{"turn_week", weekTurns}, {"progress", progressOf(player)}});
}

JsonValue refreshElement(Request& request) {
  const Account player = request.Player();
  player.Charge("gem", rules("element").GetInt("cost"));
  // Must come before `describeBanner`, which then shows the element just paid for.
  Increase(player.DailyState("summon_element"), "refreshes");
  return JsonMap{{"summon_2", describeBanner(player, kElementBanner)}, {"gem", player.Count("gem")}};
}

JsonValue refreshWeekPet(Request& request) {
  const Account player = request.Player();
  // Once the week's gift is taken, a new pet could no longer be claimed, so no gems are charged
  // for one. The turns made so far are kept.
  Require(weekStatusOf(player) != "done");
  player.Charge("gem", rules("week").GetInt("cost"));
  Increase(weekOf(player), "refreshes");
  return JsonMap{{"summon_3", describeBanner(player, kBonusBanner)}, {"gem", player.Count("gem")}};
}

JsonValue giveBonus(const Account& player, const JsonMap& gift) {
  // Zero turns, yet a whole rare pet among the bonus still counts as rare in the signal.
  award(player, kBonusBanner, 0, JsonList::New().Add(gift));
  return JsonMap{{"gift", gift}, {"summon_3", describeBanner(player, kBonusBanner)}};
}

JsonValue claimProgress(Request& request) {
  const Account player = request.Player();
  // Spends and checks in one step, as `Increase` returns the new total: with a target of 50, 65
  // leaves 15 for the next bonus, while 40 would give -10 and is refused.
  Require(Increase(player.State("summon"), "progress", -rules("progress").GetInt("target")) >= 0);
  return giveBonus(player, drawCard(rules("progress").GetList("type_random")));
}

JsonValue claimWeek(Request& request) {
  const Account player = request.Player();
  Require(weekStatusOf(player) == "claim");
  // Set before `giveBonus`, whose answer describes the banner and must already say "done".
  weekOf(player).Set("claimed", true);
  return giveBonus(player, weekGiftOf(player));
}

/// Brings the whole of one of the tutorial's pets; when it is repeated, a card of that pet without pieces.
Route::Handler guidedPull(const char* petKey) {
  // The handler keeps the bare pointer, so `petKey` must outlive it, as a string literal does.
  return [petKey](Request& request) -> JsonValue {
    const int petId = StartUpFile("game_config").GetDictionary("tutorial").GetInt(petKey).Value();
    const bool isFirst = TakeTutorialGift(request.Player(), request.Int("step"));
    const JsonList cards = JsonList::New();
    cards.Add(cardOf(petId, isFirst ? piecesToCombine(RequireRow(TableList("pet"), "id", petId)) : 0));
    // A repeated step still gets an answer, but grants nothing and raises no signal.
    if (isFirst) award(request.Player(), kBonusBanner, 1, cards);
    // It spends one of the balls lent for the guided pulls.
    return JsonMap{{"gift", cards}, {"paid", "turn"}};
  };
}

/// They run from week to week, and change nothing in battle.
void listRateUps(const Account&, const JsonMap& data) {
  // Cloned because the loop writes into the rows, which would otherwise change the shared table.
  const JsonList rateUps = TableMap("summon").GetList("rate_ups").Clone();
  for (const JsonMap& rateUp : rateUps.Maps()) {
    rateUp.Set("game_boost", 1).Set("start_time", EndOfThisWeek() - kWeek).Set("expired_time", EndOfThisWeek());
  }
  data.Set("list_pet_boost", rateUps);
}

const Routes kRoutes{
    Get(UrlConstant::INFO_SUMMON_PET, info),
    Signed(UrlConstant::ON_SUMMON_PET, pull)
        .Spends({{"type", "turn"}, {"summon_id", 2}, {"quantity", 10}},
                {{"op", "grant"}, {"json", R"({"summon_ball": {"2": 10}})"}}),
    Signed(UrlConstant::REFRESH_BRANCH_SUMMON_PET, refreshElement).Spends({}),
    Signed(UrlConstant::REFRESH_PET_WEEK_SUMMON_PET, refreshWeekPet).Spends({}),
    Signed(UrlConstant::GET_GIFT_BONUS_SUMMON_PET, claimProgress),
    Signed(UrlConstant::GET_GIFT_WEEK_BONUS_SUMMON_PET, claimWeek),
};

const TutorialGift kGuidedPulls[] = {
    {5, guidedPull("first_pet")},
    {6, guidedPull("second_pet")},
    {4, guidedPull("third_pet")},
};

const Addition kRateUps{UrlConstant::INIT_DATA_VER_2, listRateUps};

// No balls for banner 3: there the guided pulls are covered by `lentBalls`.
const Preset kNew{AccountKind::New, [](const Account& player) {
                    player.Grant({{"summon_ball", JsonMap{{"1", 10}, {"2", 1}}}});
                  }};
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.Grant({{"summon_ball", JsonMap{{"1", 60}, {"2", 30}, {"3", 60}}}});
                      }};

}  // namespace
}  // namespace vorn::sandbox
