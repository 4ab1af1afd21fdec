/*
 * Runs pets through attacks, deaths, skins and loot, and checks how often their callbacks come and
 * which animation is left at the end. An attack reports its first hit, its shares of the damage
 * and its end through separate callbacks, which the tests count while game time passes. The frame
 * animator is tested without a battle, on a small configuration written to the data folder. The
 * last test drives the preview scene by its buttons and takes a picture.
 */
#include "app/main_game_controller.h"
#include "battle/screen/pet/game_bitmap_controller.h"
#include "battle/screen/pet/testing_boss_skill.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/assets/scenes.h"
#include "engine/scene/camera.h"
#include "engine/storage/files.h"
#include "tests/battle/views/paused_battle.h"

namespace vorn {
namespace {

TEST(Pet, EveryAttackDealsAllOfItsDamageBeforeItEnds) {
  PausedBattle game;
  const Ref<PetController> pet = game.me->MainPetController();
  for (const char* anim : {"beat", "shoot", "skill_1", "skill_2", "spec_skill", "buff"}) {
    int firstHits = 0;
    float shares = 0;
    bool ended = false;
    // The callbacks write to this pass's local variables, so the wait below has to see the attack
    // end before the next animation begins.
    pet->PetSkill(
        anim, [&] { ++firstHits; }, [&](const std::string& share) { shares += std::stof(share); },
        [&] { ended = true; }, game.rival->MainPetController());
    game.WaitUntil([&] { return ended; }, 5s, anim);
    EXPECT_EQ(firstHits, 1) << anim;
    // The shares are percentages sent as text. They are added up as soon as the end is reported,
    // so a share that came later would be missing from the 100.
    EXPECT_EQ(shares, 100) << anim;
    EXPECT_EQ(pet->CurrentAnim, "normal");
  }
}

// A squarer screen shows less of the world's width; a pet standing where it does on the design screen would be knocked
// back out of view. Each stand keeps its share of the screen's width instead.
TEST(Pet, BothPetsKeepTheirRoomAtTheEdgesOnASquarerScreen) {
  // The screen size has to be in the environment while the battle is built, and it is removed
  // straight afterwards so that later tests get their usual screen.
  setenv("VORN_SCREEN", "1300x975", 1);
  PausedBattle game;
  unsetenv("VORN_SCREEN");
  // The two shares mirror each other, 0.177 + 0.823 = 1. The tolerance of 0.002 is about 2.6
  // pixels on a width of 1300.
  for (const auto& [stand, share] : {std::pair("TransformPetLeft", 0.177f), {"TransformPetRight", 0.823f}}) {
    EXPECT_NEAR(game.Get(stand)->ScreenPosition().x / Screen::Width(), share, 0.002f) << stand;
  }
}

TEST(Pet, AnActionEndsWhenItsActorFallsButNotAfterAnAbort) {
  PausedBattle game;
  const Ref<PetController> pet = game.me->MainPetController();
  int ends = 0;
  pet->PetBeat(
      {}, {}, [&] { ++ends; }, game.rival->MainPetController());
  // Resetting the fighter aborts the blow, so its end is not reported even after two seconds.
  game.me->ResetState();
  game.Wait(2s);
  EXPECT_EQ(ends, 0);

  // The pet falls at its own first hit. The end must still be reported, once, or whoever waits for
  // the blow would wait for ever.
  pet->PetBeat([&] { pet->PetDie(); }, {}, [&] { ++ends; }, game.rival->MainPetController());
  game.Wait(2s);
  EXPECT_EQ(ends, 1);
  // Neither call may raise a fallen pet: the clip stays "die".
  pet->PetNormal();
  pet->PetHurt();
  EXPECT_EQ(pet->SkeletonAnimation()->Animation()->CurrentClip(), "die");
}

TEST(Pet, RemembersItsLookUntilItIsShown) {
  PausedBattle game;
  const Ref<Node> holder = Node::Create("Holder");
  holder->SetActive(false);
  const Ref<PetController> pet = PetController::Create(5005, 1, holder);
  // The skeleton is not shown yet, so the skin and alpha have to be kept and applied when the
  // holder becomes active.
  pet->UpdateSkin(14);
  pet->SetAlpha(0.5f);
  holder->SetActive(true);
  EXPECT_EQ(pet->SkeletonAnimation()->Skin(), "level_4");
  EXPECT_EQ(pet->SkeletonAnimation()->Alpha(), 0.5f);
  // The pairs test the limits: 5 is the last star of level_1, 6 the first of level_2, and 13 still
  // has level_3 where 14 above gave level_4.
  for (const auto& [star, skin] : {std::pair{5, "level_1"}, {6, "level_2"}, {10, "level_2"}, {13, "level_3"}}) {
    pet->UpdateSkin(star);
    EXPECT_EQ(pet->SkeletonAnimation()->Skin(), skin);
  }
}

TEST(Pet, ABossLeavesLootThatFliesAway) {
  PausedBattle game;
  int calls = 0;
  game.rival->MainPetController()->ShowEffectBossDie([&](const RealtimeObject&) { ++calls; }, {});
  EXPECT_GE(game.rival->TransformEffectContainer->ChildCount(), 16);
  game.Wait(2s);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(game.rival->TransformEffectContainer->ChildCount(), 0);
}

TEST(FrameAnimator, IdlesBackAndForthAndPlaysAnAttackOnce) {
  Game game;
  Resources::Open(Files::DataFolder());
  // The file must be there before the bundle is opened. One x is written as text and "beat" skips
  // number 2, and the animator has to cope with both.
  Files::Write(Files::DataPath("bundles/frames/pet7_config_1"), R"({
    "normal": {"1": {"x": 100}, "2": {"x": 200}, "3": {"x": "300", "end": 1}},
    "beat": {"1": {"x": 500}, "3": {"x": 600, "label": ["hit_40", "hit_60"]}, "4": {"x": 700, "end": 1}}})");
  const Ref<Node> node = game.Show(R"(<SpriteRenderer component="GameBitmapController"/>)");
  const Ref<GameBitmapController> animator = node->Get<GameBitmapController>();
  std::string seen;
  const auto watch = [&](size_t length) {
    while (seen.size() < length) {
      const float before = node->LocalPosition().x;
      game.WaitUntil([&] { return node->LocalPosition().x != before; }, 1s);
      // Each new position adds one digit, the x of 300 in the configuration giving 3. A callback
      // in the same frame adds its letter first, because the digit is written only after the wait.
      seen += std::to_string(static_cast<int>(node->LocalPosition().x));
    }
  };
  animator->InitData(7, Bundle::OpenShipped("frames"), 1);
  watch(6);
  animator->OnPlayAnimation(
      "beat", [&] { seen += "o"; }, [&](const auto& labels) { seen += "l"; }, [&] { seen += "e"; });
  watch(13);
  // Idling runs 1, 2, 3, 2, 1, 2. The attack then shows 5, reports its first hit and both labels
  // in one call with 6, ends with 7, and idling starts again from 1.
  EXPECT_EQ(seen, "1232125ol6e71");
}

TEST(Tour, PetPreview) {
  Game game;
  // A developer opens this scene alone: the town's top bar is only left over from the game that the test started.
  MainGameController::Instance().HideInfoUser();
  Scenes::LoadNow("ViewBossScene");
  game.WaitUntil([] { return TestingBossSkill::API->PetRight && TestingBossSkill::API->PetLeft; });
  game.Tap("Next");
  game.Tap("Next");
  game.Wait(0.5s);
  EXPECT_EQ(TestingBossSkill::API->PetLeft->PetId(), 5005);
  game.Tap("skill_1");
  game.Wait(1.2s);
  game.TourPicture("pet_preview");
}

}  // namespace
}  // namespace vorn
