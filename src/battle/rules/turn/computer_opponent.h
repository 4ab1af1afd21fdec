#pragma once

#include <span>

#include "battle/rules/board/move_search.h"

namespace vorn {

struct BattleContext;
class ServerUserData;

/// Chooses the swap of a fighter that the computer plays.
class ComputerOpponent {
 public:
  using Cases = std::span<const ServerDataOneCase>;
  /// Null passes the turn.
  using Choice = const ServerDataOneCase*;

  ComputerOpponent(const BattleContext& context, ServerUserData& fighter, const ServerUserData& rival)
      : context(context), fighter(fighter), rival(rival) {}

  /// How far the search must look for that level.
  static SearchDepth DepthFor(int iq);
  /// A level outside 0 to 6 passes.
  Choice Choose(int iq, Cases allCaseSwap) const;

  /// What a piece of each base type is worth to a fighter.
  static PieceCounts getWeightPieceOfUser(const ServerUserData& userData);
  static PieceCounts getWeightPieceOfUser(const ServerUserData& userData, const ServerUserData& userDefend);

 private:
  /// The first move.
  Choice actionIQ0(Cases allCaseSwap) const;
  /// Any move.
  Choice actionIQ1(Cases allCaseSwap) const;
  /// Any attack.
  Choice actionIQ2(Cases allCaseSwap) const;
  /// The biggest attack.
  Choice actionIQ3(Cases allCaseSwap) const;
  /// The most useful pieces, and the skills that they pay for.
  Choice actionIQ4(Cases allCaseSwap) const;
  /// The most useful pieces, minding the rival's needs.
  Choice actionIQ5(Cases allCaseSwap) const;
  /// The move that does best against the rival's weakest reply.
  Choice actionIQ6(Cases allCaseSwap) const;
  int scoreSkillsAfter(const ServerDataOneCase& move, int beatWeight) const;

  const BattleContext& context;
  ServerUserData& fighter;
  const ServerUserData& rival;
};

}  // namespace vorn
