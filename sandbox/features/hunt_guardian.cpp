// The guardian hunt: one guardian of each element, fought level after level, keeping its wounds between battles.
// Beating a level fills the hunt's chest with experience; at the weekly reset the chest is opened for the level that
// it reached, and its gift is paid and sent once.

#include <algorithm>

#include "core/config/pet_model.h"
#include "core/constants/pet_branch.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/quick_pass.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "hunt_guardian";
constexpr int kLastLevel = 5;
constexpr int kFinished = kLastLevel + 1;
constexpr int kGuardians = 6;
/// The main pet and five supports.
constexpr size_t kFullTeam = 6;
/// Every guardian's turn limit ("limit_turn" of the table) times the longest turn. A loss costs nothing more than the
/// start's tickets: the damage that a battle deals is what it reports.
constexpr double kLongestBattle = 25 * kLongestTurn;

JsonMap table() { return TableMap(kMode); }

JsonMap bossRecord(int guardianId, int level) {
  for (const JsonMap& boss : table().GetList("bosses").Maps()) {
    if (boss.GetInt("id") == guardianId && boss.GetInt("level") == std::min(level, kLastLevel)) return boss;
  }
  Refuse(kWrongData);
}

/// The chest level that the experience has reached, and whose gift a reset pays: none below the first level's total.
JsonMap chestReached(int64_t experience) {
  JsonMap reached;
  for (const JsonMap& level : table().GetList("chest").Maps()) {
    if (experience >= level.GetLong("exp_total")) reached = level;
  }
  return reached;
}

/// A chest's gift with its random guardian pieces drawn.
JsonMap drawPieces(const JsonMap& gift) {
  const JsonMap drawn = JsonMap::New();
  const JsonMap randoms = table().GetDictionary("random_pieces");
  for (const auto& [kind, count] : gift) {
    if (!randoms.ContainsKey(kind)) {
      drawn.Set(kind, count);
      continue;
    }
    const std::string guardian = std::to_string(static_cast<int>(Pick(randoms.GetList(kind).ToInts())));
    Increase(ChildMap(drawn, "piece_guardian"), guardian, count.ToLong());
  }
  return drawn;
}

/// This week's hunt. A new week opens last week's chest, pays it and keeps it to be sent once.
JsonMap huntOf(const Account& player) {
  const JsonMap hunt = player.State(kMode);
  if (hunt.GetInt("week") != ThisWeek()) {
    const JsonMap reached = chestReached(hunt.GetLong("exp").Value());
    const JsonMap guardians = JsonMap::New();
    for (int id = 1; id <= kGuardians; ++id) {
      guardians.Set(std::to_string(id), JsonMap{{"level", 1}, {"hp", bossRecord(id, 1).GetLong("max_hp")}});
    }
    hunt.Set("week", ThisWeek()).Set("exp", 0).Set("guardians", guardians);
    if (reached) {
      hunt.Set("gift_reset", JsonMap{{"level", reached.GetInt("level")},
                                     {"gift", player.Grant(drawPieces(reached.GetDictionary("gift")))}});
    }
  }
  return hunt;
}

JsonMap describeBoss(const JsonMap& hunt, int guardianId) {
  const JsonMap state = hunt.GetDictionary("guardians").GetDictionary(std::to_string(guardianId));
  const auto level = state.GetInt("level");
  const JsonMap boss = bossRecord(guardianId, static_cast<int>(level)).Clone();
  if (level >= kFinished) return boss.Set("level", kFinished).Set("hp", 0);
  return boss.Set("hp", state.GetLong("hp"));
}

JsonValue huntInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap hunt = huntOf(player);
  const JsonList bosses = JsonList::New();
  for (int id = 1; id <= kGuardians; ++id) bosses.Add(describeBoss(hunt, id));
  const JsonMap data{{"guardian_chest_config", table().GetList("chest")},
                     {"exp_guardian_chest", hunt.GetLong("exp")},
                     {"ticket_guardian", player.Count("ticket_guardian")},
                     {"time_reset", std::max<int64_t>(1, EndOfThisWeek() - Now())},
                     {"require_ticket", table().GetInt("require_ticket")},
                     {"guardian_hunt", bosses}};
  if (const JsonMap reset = hunt.GetDictionary("gift_reset")) {
    data.Set("gift_reset", reset);
    hunt.Remove("gift_reset");
  }
  return data;
}

JsonValue huntNotice(Request& request) {
  huntOf(request.Player());
  return JsonMap{{"time_reset", std::max<int64_t>(1, EndOfThisWeek() - Now())}};
}

/// The line-up lets a team pass a guardian by its stars, not its power: a full team of the rarest pets, each with the
/// guardian's stars or more.
bool passesHunt(const JsonMap& team, const JsonMap& boss) {
  const std::vector<UserPet> pets = PetsOf(team);
  return pets.size() == kFullTeam && std::ranges::all_of(pets, [&](const UserPet& pet) {
           return pet.PetMod && pet.PetMod->TypeRarity >= PetRarity::SSR && pet.Star >= boss.GetInt("pass_star");
         });
}

JsonValue startHunt(Request& request) {
  const Account player = request.Player();
  huntOf(player);
  // The start names no guardian: the battle is one of this week's hunt, or, sent again after the week's end by a
  // client that lost the answer, the one that it paid for.
  const JsonValue resent = ResentBattle(player, kMode);
  OpenBattle(request, kMode, resent.IsNull() ? JsonValue(ThisWeek()) : resent,
             JsonMap{{"battle_ticket", table().GetInt("require_ticket")}});
  return JsonMap{{"battle_ticket", player.Count("battle_ticket")}};
}

/// "hp" is the damage dealt, by a battle that was started, once, or by a quick pass, which pays with its tickets. A
/// guardian brought to nothing moves to its next level, whole again, and fills the chest.
JsonValue endHunt(Request& request) {
  const Account player = request.Player();
  const JsonMap hunt = huntOf(player);
  const int guardianId = request.Int("guardian_id");
  const JsonMap state = hunt.GetDictionary("guardians").GetDictionary(std::to_string(guardianId));
  Require(static_cast<bool>(state) && state.GetInt("level") < kFinished, "max_level_hunt_guardian");
  const JsonMap boss = bossRecord(guardianId, state.GetInt("level").Value());
  if (request.Bool("fast_battle")) {
    LoseUnreportedBattle(player, kMode);
    Require(passesHunt(QuickPassTeam(player, request), boss));
    player.Charge("battle_ticket", boss.GetInt("pass_cost"));
  } else {
    // A battle started before the week's end is reported after it, against the guardian of the new week.
    const JsonValue opened = OpenedBattle(player, kMode);
    EndBattle(player, kMode, opened == JsonValue(ThisWeek() - 1) ? opened : JsonValue(ThisWeek()));
  }
  const int64_t damage =
      request.Bool("fast_battle") ? state.GetLong("hp").Value() : std::max<int64_t>(0, request.Long("hp"));
  Raise(player, {Signal::kBattlePlayed, kMode});
  JsonMap gift = JsonMap::New();
  if (damage < state.GetLong("hp")) {
    state.Set("hp", state.GetLong("hp") - damage);
  } else {
    const JsonMap paid = boss.GetDictionary("gift").Clone();
    Increase(hunt, "exp", paid.GetLong("exp_guardian_chest"));
    paid.Remove("exp_guardian_chest");
    gift = player.Grant(paid);
    const auto next = state.GetInt("level") + 1;
    state.Set("level", next)
        .Set("hp",
             next >= kFinished ? ClampedLong() : bossRecord(guardianId, static_cast<int>(next)).GetLong("max_hp"));
    Raise(player, {Signal::kBattleWon, kMode});
  }
  return JsonMap{{"gift", gift}, {"battle_ticket", player.Count("battle_ticket")}};
}

const ReportedMode kReported{
    kMode, UrlConstant::START_HUNT_GUARDIAN, UrlConstant::END_HUNT_GUARDIAN, {.longestBattle = kLongestBattle}};
const Routes kRoutes{
    Get(UrlConstant::GET_GUARDIAN_INFO, huntInfo),
    Get(UrlConstant::GET_GUARDIAN_NOTIFY, huntNotice),
    Signed(UrlConstant::START_HUNT_GUARDIAN, startHunt).Spends({}),
    Signed(UrlConstant::END_HUNT_GUARDIAN, endHunt)
        .Within(BodyBytes::kBattleResult)
        .SpendsWithoutExample(kStartedFirst),
};

}  // namespace
}  // namespace vorn::sandbox
