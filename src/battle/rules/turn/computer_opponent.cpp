/*
 * Picks a swap for the computer's fighter out of a list of possible moves, with one strategy for
 * each level from 0 to 6. The low levels take the first move, a random one or an attack, while
 * levels 4 to 6 multiply the pieces that a move removes by weights drawn from the fighters'
 * condition. DepthFor has to be asked before the search, because level 6 also reads the replies
 * stored in each move. A choice points into the caller's list and is valid only as long as that
 * list is. Level 4 changes the fighter for a moment and puts it back before it returns.
 */
#include "battle/rules/turn/computer_opponent.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>

#include "battle/rules/battle_context.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "core/config/skill_model.h"
#include "core/game_static.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

using Cases = ComputerOpponent::Cases;
using Choice = ComputerOpponent::Choice;

constexpr int kTwoPlyLevel = 6;
constexpr float kRivalNeedsWeight = 0.3f;

bool isHealthy(const ServerUserData& fighter) { return fighter.PercentHpPresent() >= 75; }
bool isNearlyBeaten(const ServerUserData& fighter) { return fighter.PercentHpPresent() <= 25; }
bool wantsRage(const ServerUserData& fighter) { return fighter.Ap < GameStatic::MAX_AP; }
bool wantsMana(const ServerUserData& fighter) { return fighter.Mp < 201; }

// With weights of 14 for beats and 9 for hit points, a move that removes three beats and four
// hit-point pieces scores 42 + 36 = 78.
int score(const ServerDataOneCase& move, const PieceCounts& weights) {
  return std::inner_product(weights.begin(), weights.end(), move.ListPieceResult.begin(), 0);
}

/// The first move with the highest value, if that is above 0.
template <class Value>
Choice bestOf(Cases moves, Value value) {
  Choice best = nullptr;
  int64_t bestValue = 0;
  for (const ServerDataOneCase& move : moves) {
    const int64_t moveValue = value(move);
    // Equal values keep the earlier move. If nothing rises above 0 the result stays null, which
    // passes the turn.
    if (moveValue <= bestValue) continue;
    best = &move;
    bestValue = moveValue;
  }
  return best;
}

/// A move is listed once for each of the types that it removes.
std::vector<Choice> filterCaseByType(Cases allCaseSwap, std::initializer_list<int> types) {
  std::vector<Choice> filtered;
  for (const ServerDataOneCase& move : allCaseSwap) {
    for (const int type : types) {
      if (move.ListPieceResult[type] > 0) filtered.push_back(&move);
    }
  }
  return filtered;
}

std::vector<Choice> attacksOf(Cases allCaseSwap) {
  return filterCaseByType(allCaseSwap, {GameConstants::PIECE_BEAT, GameConstants::PIECE_SHOOT});
}

}  // namespace

SearchDepth ComputerOpponent::DepthFor(int iq) {
  return iq == kTwoPlyLevel ? SearchDepth::MovesAndReplies : SearchDepth::Moves;
}

Choice ComputerOpponent::Choose(int iq, Cases allCaseSwap) const {
  static constexpr std::array kLevels = {&ComputerOpponent::actionIQ0, &ComputerOpponent::actionIQ1,
                                         &ComputerOpponent::actionIQ2, &ComputerOpponent::actionIQ3,
                                         &ComputerOpponent::actionIQ4, &ComputerOpponent::actionIQ5,
                                         &ComputerOpponent::actionIQ6};
  // Besides guarding the table index, this guarantees the strategies at least one move; front()
  // and the random index rely on it.
  if (iq < 0 || iq >= std::ssize(kLevels) || allCaseSwap.empty()) return nullptr;
  return (this->*kLevels[iq])(allCaseSwap);
}

// The weights follow the fighter's needs; a true condition adds 1. Mana, for example, is worth 6 +
// 4 = 10 while both rage and mana are short, and 5 + 2 = 7 when neither is. Types not set here
// weigh 0.
PieceCounts ComputerOpponent::getWeightPieceOfUser(const ServerUserData& userData) {
  const bool rage = wantsRage(userData);
  PieceCounts weights{};
  weights[GameConstants::PIECE_BEAT] = 14 + isHealthy(userData) + rage;
  weights[GameConstants::PIECE_HP] = 9;
  weights[GameConstants::PIECE_MANA] = (rage ? 6 : 5) + (wantsMana(userData) ? 4 : 2);
  weights[GameConstants::PIECE_SHOOT] = 15 + isHealthy(userData);
  weights[GameConstants::PIECE_ANGRY] = rage ? 8 : 5;
  return weights;
}

PieceCounts ComputerOpponent::getWeightPieceOfUser(const ServerUserData& userData, const ServerUserData& userDefend) {
  // Taking a piece also keeps it from the rival, so part of the rival's need is added, rounded
  // down: a need of 7 gives 2.1 and adds 2, a need of 6 adds 1.
  const auto denied = [](int rivalNeed) { return TruncToInt(kRivalNeedsWeight * rivalNeed); };
  const bool rivalLow = isNearlyBeaten(userDefend);
  PieceCounts weights = getWeightPieceOfUser(userData);
  weights[GameConstants::PIECE_BEAT] += 4 + rivalLow;
  weights[GameConstants::PIECE_HP] += denied((rivalLow ? 5 : 6) + (wantsMana(userDefend) ? 1 : 4));
  weights[GameConstants::PIECE_MANA] += denied(wantsMana(userDefend) ? 7 : 6);
  weights[GameConstants::PIECE_SHOOT] += 4 + rivalLow;
  weights[GameConstants::PIECE_ANGRY] += denied(wantsRage(userDefend) ? 8 : 5);
  return weights;
}

Choice ComputerOpponent::actionIQ0(Cases allCaseSwap) const { return &allCaseSwap.front(); }

Choice ComputerOpponent::actionIQ1(Cases allCaseSwap) const {
  return &allCaseSwap[context.RandomRange(0, IntCount(allCaseSwap) - 1)];
}

Choice ComputerOpponent::actionIQ2(Cases allCaseSwap) const {
  const std::vector<Choice> attacks = attacksOf(allCaseSwap);
  if (attacks.empty()) return actionIQ1(allCaseSwap);
  // A move that removes both attack types is in the list twice, so it is twice as likely to be
  // drawn.
  return attacks[context.RandomRange(0, IntCount(attacks) - 1)];
}

Choice ComputerOpponent::actionIQ3(Cases allCaseSwap) const {
  const std::vector<Choice> attacks = attacksOf(allCaseSwap);
  if (attacks.empty()) return actionIQ1(allCaseSwap);
  // Searching backwards makes the last of several equally big attacks win, unlike bestOf, which
  // keeps the first.
  return *std::max_element(attacks.rbegin(), attacks.rend(),
                           [](Choice a, Choice b) { return a->TotalAttack < b->TotalAttack; });
}

Choice ComputerOpponent::actionIQ4(Cases allCaseSwap) const {
  const PieceCounts weights = getWeightPieceOfUser(fighter);
  return bestOf(allCaseSwap, [&](const ServerDataOneCase& move) {
    return int64_t{score(move, weights)} + scoreSkillsAfter(move, weights[GameConstants::PIECE_BEAT]);
  });
}

/// Lends the fighter the move's mana and rage to see which skills it could then cast.
int ComputerOpponent::scoreSkillsAfter(const ServerDataOneCase& move, int beatWeight) const {
  // Saved and written back rather than subtracted, so the fighter ends up exactly as before
  // whatever the updates made of the amounts. Nothing may return between here and the restore.
  const int keptMana = fighter.Mp;
  const int keptRage = fighter.Ap;
  fighter.UpdateMana(GameConstants::PER_MANA * move.ListPieceResult[GameConstants::PIECE_MANA]);
  fighter.UpdateAngry(GameConstants::PER_ANGRY * move.ListPieceResult[GameConstants::PIECE_ANGRY]);

  // The percentage runs to 100, so defence only counts for a fighter on its very last hit points.
  const float urgency = std::pow(2.0f, (1 - fighter.PercentHpPresent()) * 3);
  int total = 0;
  for (const ServerPetSkillData& entry : fighter.ListPetSkill) {
    if (!fighter.CanUseSpecifiedSkill(entry, GameConstants::SKILL_ANGRY)) continue;
    const SkillModel& skill = *entry.skillModel;
    // With a beat weight of 15, an attack weight of 2 adds 30. At 1 per cent of hit points the
    // urgency is 1, and a defence weight of 2 adds another 15. The sum is made in 64 bits and
    // wrapped, so it cannot overflow an int.
    total = WrapToInt(int64_t{total} +
                      TruncToInt(urgency * beatWeight * 0.5f * skill.WeightDefend + skill.WeightAttack * beatWeight));
  }
  fighter.Mp = keptMana;
  fighter.Ap = keptRage;
  return total;
}

Choice ComputerOpponent::actionIQ5(Cases allCaseSwap) const {
  const PieceCounts weights = getWeightPieceOfUser(fighter, rival);
  return bestOf(allCaseSwap, [&](const ServerDataOneCase& move) { return score(move, weights); });
}

Choice ComputerOpponent::actionIQ6(Cases allCaseSwap) const {
  const PieceCounts weights = getWeightPieceOfUser(fighter, rival);
  // The same weighing with the roles swapped: here the rival is the one that moves and this
  // fighter the one to be denied.
  const PieceCounts rivalWeights = getWeightPieceOfUser(rival, fighter);
  return bestOf(allCaseSwap, [&](const ServerDataOneCase& move) {
    const int own = score(move, weights);
    // An own score of 80 against replies worth 50 and 70 gives leads of 30 and 10, and 30 counts.
    // A move without replies, or one that every reply matches or beats, stays at 0 and bestOf
    // passes over it.
    int bestLead = 0;
    for (const ServerDataOneCase& reply : move.RemainCase)
      bestLead = std::max(bestLead, own - score(reply, rivalWeights));
    return bestLead;
  });
}

}  // namespace vorn
