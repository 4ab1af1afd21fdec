/*
 * Fills one battle with as many kinds of pieces, marks, statuses and gauges as fit together and
 * takes two pictures of it, for a look at the views as a whole. It makes no checks of its own.
 */
#include "battle/screen/fighter/effect_status.h"
#include "battle/screen/fighter/pet_support_extra.h"
#include "tests/battle/views/paused_battle.h"

namespace vorn {
namespace {

TEST(Tour, BattleViews) {
  PausedBattle game;
  // The four special pieces run down a diagonal: 101 at (1, 0), 202 at (2, 2), 303 at (3, 4) and
  // 404 at (4, 6).
  for (int kind = 1; kind <= 4; ++kind) game.Put(kind, 2 * kind - 2, 100 * kind + kind);
  game.board->ActionBoardAcceptListPieceX2("0_5,6_1");
  game.GiveStatus(*game.me, R"({"25": {"turn": 1}, "52": {"turn": 1}, "49": {"turn": 1}})");
  // GiveStatus loads a bundle for every key, so 30 and 42 are listed, without a turn, for the
  // overlays fetched below.
  game.GiveStatus(*game.rival, R"({"4": {"turn": 1}, "8": {"turn": 1}, "79": {"turn": 1, "count": 3}, "30": {},
                                   "42": {}})");
  const RealtimeObject mark{{"owner", "rival"}, {"turn", 2}, {"type", "queen"}, {"color", "w"}};
  game.At(5, 3)->ShowPieceChess(mark, game.screen->GetPrefabByEffect(30));
  game.At(6, 4)->ShowPieceMana(mark, game.screen->GetPrefabByEffect(42));
  game.me->UpdateAngry(400, true);
  game.me->UpdateMana(40, true);
  game.me->GetPetSupportExtras().back()->ResetCooldown();
  game.rival->UpdateBlood(-game.rival->MaxHp * 2 / 3, true);
  // Short enough to catch the floating numbers before they fade.
  game.Wait(0.35s);
  game.TourPicture("battle_effects");

  game.screen->transformCenter->GetInChildren<EffectStatusView>(true)->ShowEffectStatus(8);
  game.Wait(1s);
  game.TourPicture("battle_held");
}

}  // namespace
}  // namespace vorn
