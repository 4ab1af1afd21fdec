/*
 * Changes the two fighters of a paused battle through their update calls and statuses, then checks
 * what the bars, floating numbers, cards and effects show. Values such as Hp or Ap are often set
 * directly first, and a later update or ShowInfoPoint brings the display in line with them.
 * Statuses go through GiveStatus, which loads their bundles before it applies them, so the visuals
 * can be checked at once. Where numbers must not cover other text, drawnArea measures the graphics
 * as they are drawn, not where their nodes stand.
 */
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/fighter/info_user_index.h"
#include "battle/screen/fighter/pet_support_extra.h"
#include "core/config/skill_model.h"
#include "core/utilities/records.h"
#include "engine/anim/skeleton.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/image.h"
#include "tests/battle/views/paused_battle.h"

namespace vorn {
namespace {

bool hasVisual(const UserController& fighter, int effectId) {
  return !fighter.GetGameObjectsEffectBody(fmt::format("Effect_{}", effectId)).empty();
}

Ref<Skeleton> bodyOf(const UserController& fighter) { return fighter.MainPetController()->SkeletonAnimation(); }

TEST(Fighter, BarsCountToTheirClampedValues) {
  PausedBattle game;
  UserController& me = *game.me;
  me.MaxHp = me.Hp = 1000;
  me.Ap = 0;
  me.UpdateBlood(-50, true);
  me.UpdateBlood(-1, false);
  EXPECT_EQ(me.Ap, 10);
  game.Wait(0.3s);
  // Both losses arrive in the one count: 1000 - 50 - 1 = 949.
  EXPECT_EQ(game.TextOf("PetIndexLeft/txtHp"), "949/1000");

  me.UpdateBlood(-5000, true);
  EXPECT_TRUE(me.IsDie());
  // The new value comes while the bar is still counting down to 0. The older count must stop, or
  // it would overwrite the 1.
  me.SetBlood(1);
  game.Wait(0.3s);
  EXPECT_EQ(game.TextOf("PetIndexLeft/txtHp"), "1/1000") << "the count down to 0 has been stopped";

  // With NonHp set, a gain of 500 changes nothing and the bar shows question marks in place of the
  // numbers.
  me.NonHp = true;
  me.UpdateBlood(500, true);
  me.ShowInfoPoint();
  EXPECT_EQ(me.Hp, 1);
  EXPECT_EQ(game.TextOf("PetIndexLeft/txtHp"), "???");

  EXPECT_EQ(InfoUserIndex::convertMaxHp(999'999), "999999");
  // The shortened forms cut off and do not round: 1,999,999 gives 1999K, while 999,999 is still
  // written in full.
  EXPECT_EQ(InfoUserIndex::convertMaxHp(1'999'999), "1999K");
  EXPECT_EQ(InfoUserIndex::convertMaxHp(123'456'789), "123M");
}

TEST(Fighter, RageBeyondItsBarIsDrawnFullFromTheFirstDrawing) {
  PausedBattle game;
  UserController& rival = *game.rival;
  // The rules let rage pass a skill's cost; the bar has only the maximum to show.
  rival.MaxAp = 300;
  rival.Ap = 500;
  rival.ShowInfoPoint();
  EXPECT_EQ(game.TextOf("PetIndexRight/txtAp"), "300/300");
  EXPECT_EQ(game.Get("PetIndexRight/Rage/Fill")->Get<Image>()->FillAmount(), 1);
  // A gain of 0 changes nothing by itself, but it runs the clamp, which brings 500 down to 300.
  rival.UpdateAngry(0, false);
  EXPECT_EQ(rival.Ap, 300) << "an update clamps the rage itself";
}

/// Where the shown graphics under `root` are drawn on the screen.
Rect drawnArea(const Ref<Node>& root) {
  // The area starts out unset, not as an empty rectangle, because joining the first bounds with
  // one at (0, 0) would stretch the result to the screen's corner.
  std::optional<Rect> area;
  const DrawList list;
  for (const DrawList::Item& item : list.Items()) {
    // Climbs from the graphic towards the top of the tree. It stops at root, or at null when the
    // graphic lies outside root and must be left out.
    Ref<Node> node = item.graphic->GetNode();
    while (node && node != root) node = node->Parent();
    if (!node) continue;
    const Rect bounds = item.ScreenBounds();
    area = area ? Rect::FromCorners({std::min(area->x, bounds.x), std::min(area->y, bounds.y)},
                                    {std::max(area->Max().x, bounds.Max().x), std::max(area->Max().y, bounds.Max().y)})
                : bounds;
  }
  // With nothing drawn under root the result is an empty rectangle, which overlaps nothing, so the
  // callers' checks pass for it.
  return area.value_or(Rect{});
}

TEST(Fighter, AFloatingDamageNumberLeavesTheTotalDamageReadable) {
  PausedBattle game;
  for (const bool isCrit : {false, true}) {
    for (const Shared<UserController>& fighter : {game.me, game.rival}) {
      // Health is refilled before each hit, so the second pass, with critical hits, starts from
      // the same values as the first.
      fighter->MaxHp = fighter->Hp = 100'000;
      fighter->UpdateBlood(-23'750, true, isCrit);
    }
    for (auto waited = 0.0s; waited < 1.2s; waited += 0.1s) {
      game.Wait(0.1s);
      for (const char* side : {"LeftUI", "RightUI"}) {
        if (!game.IsShown(fmt::format("{}/ComboHit", side))) continue;
        // Its words and its count; the flash behind them may pass under a number.
        const Rect words = drawnArea(game.Get(fmt::format("{}/ComboHit/Words", side)));
        const Rect count = drawnArea(game.Get(fmt::format("{}/ComboHit/Count", side)));
        // The numbers are looked up in the whole scene, so each one is compared with the panels of
        // both sides, not just with the one on its own fighter's side.
        for (const Ref<Node>& number : game.FindAll("EffectHitTextTypeA")) {
          const Rect drawn = drawnArea(number);
          EXPECT_TRUE(drawn.Intersection(words).Empty() && drawn.Intersection(count).Empty())
              << side << (isCrit ? ", a critical hit" : "") << ", after " << waited.count() << " s";
        }
      }
    }
  }
}

/// The numbers that come up on a fighter at once, as the gains of a move do, stand apart while they are read.
TEST(Fighter, NumbersThatComeUpTogetherStandApart) {
  PausedBattle game;
  UserController& rival = *game.rival;
  rival.MaxHp = rival.Hp = 100'000;
  rival.UpdateBlood(-23'750, true);
  rival.UpdateMana(60, true);
  rival.UpdateBlood(254, true);
  rival.UpdateAngry(80, true);
  for (const auto waited : {0.3s, 0.6s, 0.9s}) {
    game.Wait(0.3s);
    std::vector<Rect> drawn;
    for (const char* kind : {"EffectHitText", "EffectHitTextTypeA"}) {
      for (const Ref<Node>& number : game.FindAll(kind)) drawn.push_back(drawnArea(number));
    }
    // The count is asserted first because the pairwise check below would pass without comparing
    // anything if the numbers had already gone.
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t i = 0; i < drawn.size(); ++i) {
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        EXPECT_TRUE(drawn[i].Intersection(drawn[j]).Empty()) << "two numbers overlap after " << waited.count() << " s";
      }
    }
  }
}

TEST(Fighter, EffectsCutGains) {
  PausedBattle game;
  UserController& me = *game.me;
  me.Mp = me.Ap = 0;
  // The maximum leaves room for the full gain of 100, so the 70 expected below comes from the
  // effect and not from the clamp.
  me.MaxMp = 500;
  GameUtilities::GetSkillModelById(50053)->SkillConfig =
      JsonValue::Parse(R"({"attach_effect": {"167": {"reduce_buff": 20, "reduce_buff_in_by_star": 5}}})").AsMap();
  // Effect 167 cuts gains by 20 percent plus 5 for each of its 2 stars, 30 in all, so 100 mana
  // becomes 70. That cut alone would leave 21 of the 30 rage; effect 84 lets none through.
  game.GiveStatus(me, R"({"167": {"turn": 2, "skill_id": 50053, "star": 2}, "84": {"turn": 1}})");
  me.UpdateMana(100, true);
  me.UpdateAngry(30, true);
  EXPECT_EQ(me.Mp, 70);
  EXPECT_EQ(me.Ap, 0);
}

TEST(Fighter, ATapBringsACardToTheFront) {
  PausedBattle game;
  const UserController::Cards before = game.me->GetPetSupportExtras();
  ASSERT_EQ(before.size(), 4u);
  game.Tap(before[2]);
  game.Wait(0.3s);
  EXPECT_EQ(game.me->PrioritySupportId, before[2]->PetId());
  const UserController::Cards after = game.me->GetPetSupportExtras();
  // The tapped card moves to the front and the others keep their order behind it: 0, 1, 2, 3
  // becomes 2, 0, 1, 3.
  EXPECT_EQ(after, (UserController::Cards{before[2], before[0], before[1], before[3]}));
  EXPECT_EQ(after[0]->GetNode()->LocalPosition().x, 35);
  EXPECT_EQ(after[2]->GetNode()->LocalPosition().x, 190);

  // ResetCooldown starts the card's cooldown here; it does not clear it. The tap that follows must
  // therefore leave the order alone.
  after[1]->ResetCooldown();
  game.Tap(after[1]);
  EXPECT_EQ(game.me->GetPetSupportExtras(), after) << "a card that is cooling down ignores taps";

  // Rage equal to the cost lights the card, and one point less puts it out. Setting Ap does not
  // redraw anything, so an update by 0 follows.
  for (const int shortBy : {0, 1}) {
    game.me->Ap = after[0]->skillModel->AngryCost - shortBy;
    game.me->UpdateAngry(0, false);
    EXPECT_EQ(after[0]->GetNode()->FindDeep("effectFocus")->ActiveSelf(), shortBy == 0);
  }
}

TEST(Fighter, BurstsChargeTheGaugesAndTheRivalsStack) {
  PausedBattle game;
  game.LayBarrenBoard();
  game.GiveStatus(*game.rival, R"({"79": {"turn": 2, "count": 3}})");
  game.Put(0, 1, 301);
  game.me->guardianCard->ShowData(0, 0, 4);
  game.board->BurstPiece(0, 0, 0, 2);
  EXPECT_TRUE(game.FindAll("imageColor").empty());
  game.board->BurstPiece(0, 1, 0, 1);
  game.board->BurstPiece(0, 5, 0, 3);
  EXPECT_EQ(game.FindAll("imageColor").size(), 1u);
  EXPECT_EQ(game.TextOf("LeftBotUI/txtCount"), "4/4");
  // The stack grows by the last argument of each burst: 3 + 2 + 1 + 3 = 9. The clip name below
  // follows the same count.
  EXPECT_EQ(game.rival->StatusUser.GetObject("79").GetInt("count"), 9);
  EXPECT_EQ(game.Get("Effect_79")->GetInChildren<Animator>()->CurrentClip(), "anim_9");
}

TEST(FighterStatus, HoldsFreezesAndEnds) {
  PausedBattle game;
  UserController& me = *game.me;
  game.GiveStatus(me,
                  R"({"1": {"turn": 1}, "8": {"turn": 1}, "3": {"turn": 0}, "166": {"turn": 1}, "178": {"turn": 1}})");
  // CanAction gives the number of the effect that holds the fighter, here 8, and not a plain yes
  // or no.
  EXPECT_EQ(me.CanAction(), 8);
  EXPECT_FALSE(me.CanSkill());
  EXPECT_TRUE(me.CheckExistEffect(1) && hasVisual(me, 1) && !me.CheckExistEffect(3));
  EXPECT_EQ(bodyOf(me)->Animation()->TimeScale(), 0);

  // Effect 8 is not mentioned, and it stays: an effect ends by a turn of 0, not by being absent.
  // Time runs again although 8 is still there, so the freeze came from one of the two that ended.
  game.GiveStatus(me, R"({"1": {"turn": 0}, "166": {"turn": 0}, "178": {"turn": 1}, "10": {"turn": 1}})");
  EXPECT_TRUE(me.CanSkill() && !me.CanActionBoard());
  EXPECT_TRUE(!me.CheckExistEffect(1) && !hasVisual(me, 1) && me.CheckExistEffect(8));
  EXPECT_EQ(bodyOf(me)->Animation()->TimeScale(), 1);
  EXPECT_EQ(bodyOf(me)->Alpha(), 0.5f);

  game.GiveStatus(me, R"({"178": {"turn": 0}, "29": {"turn": 1}})");
  EXPECT_EQ(bodyOf(me)->Alpha(), 1);
  // With destroy_when_active the effect outlives its turn of 0 for a moment, so the test finds it
  // first and finds it gone only after a second.
  game.GiveStatus(me, R"({"29": {"turn": 0, "destroy_when_active": true}})");
  EXPECT_TRUE(me.CheckExistEffect(29));
  game.Wait(1s);
  EXPECT_FALSE(me.CheckExistEffect(29) || hasVisual(me, 29));
}

TEST(FighterStatus, OnlyATickThatCountsKills) {
  PausedBattle game;
  UserController& rival = *game.rival;
  // Health is already 0 but the pet still stands. Effect 6 shows its damage without felling it;
  // the tick of effect 4 does.
  rival.SetBlood(0);
  game.GiveStatus(rival, R"({"6": {"turn": 1, "damage": 50}})");
  EXPECT_TRUE(game.IsShown("EffectHitTextTypeA"));
  EXPECT_FALSE(rival.MainPetController()->IsDie);
  game.GiveStatus(rival, R"({"4": {"turn": 1, "damage": 120}})");
  EXPECT_TRUE(rival.MainPetController()->IsDie);
  // A fallen fighter takes on no new effect, and the visual of the one that felled it has been
  // removed.
  game.GiveStatus(rival, R"({"2": {"turn": 1}})");
  EXPECT_FALSE(hasVisual(rival, 4) || hasVisual(rival, 2) || rival.CheckExistEffect(2));
}

TEST(FighterStatus, EveryEffectShowsAndGoes) {
  PausedBattle game;
  for (int effectId = 1; effectId <= 185; ++effectId) {
    for (const int turn : {1, 0}) {
      // Doubled braces stand for single ones in the format, so effect 7 gets {"7": {"turn": 1,
      // "count": 2}} and then the same with a turn of 0.
      game.GiveStatus(*game.me, fmt::format(R"({{"{}": {{"turn": {}, "count": 2}}}})", effectId, turn));
    }
    game.GiveStatus(*game.me, "{}");
    EXPECT_FALSE(game.me->CheckExistEffect(effectId) || hasVisual(*game.me, effectId)) << effectId;
  }
}

}  // namespace
}  // namespace vorn
