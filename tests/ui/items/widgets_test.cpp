/*
 * Puts small widgets such as star rows, digits, counters and cards' badges into a scene and
 * compares what they show with names written out in the test. Scenes are given as markup, and the
 * widgets are then found in them by type or by name. Many checks go through picturesOf, so a wrong
 * sprite or one left over from an earlier call shows up as a difference in a single string. Some
 * tests build a whole Game, others a bare Driver that supplies frames, time and the pointer. The
 * last test lays many widgets out together for one picture.
 */
#include "core/game_static.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/game.h"
#include "ui/rewards/icon_set_equip.h"
#include "ui/widgets/counter_helper.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/evolve_sprite.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/rarity_image.h"
#include "ui/widgets/sprite_sheet_helper.h"
#include "ui/widgets/star_sprite.h"
#include "ui/widgets/user_avatar.h"
#include "ui/widgets/vip_image.h"

namespace vorn {
namespace {

/// The names of the pictures that are shown at and below the component.
std::string picturesOf(const Ref<Component>& widget) {
  std::string names;
  for (const Ref<Image>& image : widget->GetNode()->GetAllInChildren<Image>()) {
    // The space goes before every name but the first, so a widget that shows nothing gives an
    // empty string, which the tests below compare against.
    names += (names.empty() ? "" : " ") + image->GetSprite().Name();
  }
  return names;
}

TEST(Badges, ShowTheirGrades) {
  Game game;
  const Ref<Node> shown = game.Show(R"(<Canvas><StarRow SourceSprite="lv_0 lv_1 lv_2"/><SetBadge/><Rarity/></Canvas>)");
  const Ref<StarSprite> stars = shown->GetInChildren<StarSprite>();
  // Up to ten, five stars of one sprite make way for the next: 2 gives two lv_1, 6 gives one lv_2
  // (6 - 5) and 10 gives five. From the top grades the single picture must go again, which is why
  // 14 comes before 0.
  const std::pair<int, const char*> grades[] = {
      {14, "StarSuperVip"}, {0, ""}, {2, "lv_1 lv_1"}, {6, "lv_2"}, {10, "lv_2 lv_2 lv_2 lv_2 lv_2"}, {13, "StarVip"}};
  for (const auto& [grade, pictures] : grades) {
    stars->ShowNumber(grade);
    EXPECT_EQ(picturesOf(stars), pictures) << grade;
  }
  // The last grade shown was 13, and the number beside its picture is what lies above ten.
  EXPECT_EQ(game.TextOf(stars), "3");
  // With a maximum, the stars still missing are drawn as lv_0: 7 is two lv_2, and 9 leaves room
  // for four in that row, so two empty ones follow.
  stars->ShowNumberWithMaxStar(7, {}, 9);
  EXPECT_EQ(picturesOf(stars), "lv_2 lv_2 lv_0 lv_0");

  const Ref<IconSetEquip> set = shown->GetInChildren<IconSetEquip>();
  JsonMap worn{{"1", 115}, {"2", 218}, {"3", 316}, {"4", 414}, {"5", 515}, {"6", 617}};
  set->ShowIcon(worn.ToDictionaryObscuredInt());
  EXPECT_EQ(picturesOf(set), "Frame_6Item item_4_5");
  set->ShowIcon(4, 3, 6);
  EXPECT_EQ(picturesOf(set), "item_4");
  // Five pieces of six make no set, and the item_4 of the previous call must be cleared as well.
  worn.Remove("3");
  set->ShowIcon(worn.ToDictionaryObscuredInt());
  EXPECT_EQ(picturesOf(set), "");

  const Ref<RarityImage> rarity = shown->GetInChildren<RarityImage>();
  // The picture's number is the value less two, so 3 gives rarity_1 and 8 gives rarity_6; 9 has no
  // picture of its own and falls back to rarity_0.
  for (const auto& [value, picture] : {std::pair{3, "rarity_1"}, {8, "rarity_6"}, {9, "rarity_0"}}) {
    rarity->ShowRarity(value);
    EXPECT_EQ(picturesOf(rarity), picture);
  }
}

TEST(NumberImage, IsCentredWhateverIsAskedAndStopsAtItsLastSlot) {
  Driver driver;
  const Ref<NumberImage> number = driver.Show(R"(<Canvas><Digits slots="4"/></Canvas>)")->GetInChildren<NumberImage>();
  // With its prefix the text is "+1/800", six characters for four slots, so the two zeros are
  // dropped. The slash is asked for by the word in the sprite's name.
  number->ShowText("1/800", {}, "number_turn", "+", 3, NumberImage::TypeAlign::Left, 0.5f);
  EXPECT_EQ(picturesOf(number), "number_turn_+ number_turn_1 number_turn_slash number_turn_8");
  // All four slots are in use, so the first and the last give the row's outer edges; their middle
  // must be 650 although Left was asked for.
  const float left = number->rawImages.front()->GetNode()->ScreenRect().Min().x;
  const float right = number->rawImages.back()->GetNode()->ScreenRect().Max().x;
  EXPECT_NEAR((left + right) / 2, 650, 0.01);
}

TEST(PressEffect, SpringsBackOffTheButtonAndKeepsItsEdgeTappable) {
  Driver driver;
  const Ref<Button> button = driver.Show("<Canvas><PrimaryButton/></Canvas>")->GetInChildren<Button>();
  const Ref<EffectScaleClick> effect = button->GetComponent<EffectScaleClick>();
  int clicks = 0;
  effect->HandleClick = [&] { ++clicks; };
  // One unit inside the corner: when the button shrinks to 0.9 its drawn corner draws in past this
  // point, yet the release there must still count as a click.
  const Vec2 edge = button->GetNode()->ScreenRect().Min() + Vec2{1, 1};
  driver.Press(edge);
  // The pointer stays down throughout: it shrinks the button on the edge, lets it spring back to 1
  // at the origin, and shrinks it again on return.
  for (const auto& [point, factor] : {std::pair{edge, 0.9f}, {Vec2{}, 1.0f}, {edge, 0.9f}}) {
    driver.MoveTo(point);
    driver.Wait(0.2s);
    EXPECT_FLOAT_EQ(effect->CurrentFactor(), factor);
  }
  driver.Release(edge);
  // With the pointer disallowed this tap adds nothing, so the one click counted is that of the
  // release above.
  effect->AllowPointer = false;
  driver.Tap(button);
  EXPECT_EQ(clicks, 1);
}

TEST(SpriteSheet, TurnsAtBothEndsOrEndsOnce) {
  Driver driver;
  const Ref<Node> shown = driver.Show(R"(<Canvas>
      <SpriteSheetHelper name="Swing" sprites="lv_{1..3}" typeAnim="ping-pong"><Image field="image"/></SpriteSheetHelper>
      <SpriteSheetHelper name="Once" sprites="lv_{1..3}" typeAnim="once"><Image field="image"/></SpriteSheetHelper>
    </Canvas>)");
  const auto once = shown->Find("Once")->Get<SpriteSheetHelper>();
  int ends = 0;
  once->HandleEnd = [&] { ++ends; };
  std::string frames;
  for (int i = 0; i < 6; ++i) {
    driver.Frames();
    // The last character of "lv_2" is the frame's number. From lv_1 the swing reads 2 3 2 1 2 3,
    // without showing an end frame twice. This is the first sheet of the scene, Swing; Once has by
    // then ended a single time and shows no picture.
    frames += picturesOf(shown->GetInChildren<SpriteSheetHelper>()).back();
  }
  EXPECT_EQ(frames, "232123");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(picturesOf(once), "");
}

TEST(CounterHelper, WrapsOneTickAfterItsTarget) {
  Driver driver;
  const Ref<CounterHelper> counter = driver.Show("<CounterHelper/>")->Get<CounterHelper>();
  // Both listeners write into one string, the second in brackets, so their order is checked too: 3
  // comes twice before (1), and the count goes on from 2.
  std::string seen;
  counter->AddEventListeners([&](int value) { seen += std::to_string(value); },
                             [&](int value) { seen += fmt::format("({})", value); });
  counter->StartTimer(true, 0, 3, true, false);
  driver.Wait(5.5s);
  EXPECT_EQ(seen, "1233(1)2");
}

TEST(Tour, Badges) {
  Game game;
  const Ref<Node> shown = game.Show(R"(<Canvas order="900"><Backdrop picture="backdrop_plain"/><Column gap="14">
      <Row gap="10"><StarRow repeat="6"/><StarSlots/><EvolveMarks/></Row>
      <Row gap="24"><Rarity repeat="7"/><VipBadge repeat="2"/></Row>
      <Row gap="50"><Avatar/><SetBadge repeat="4"/><PetLevel/><PlayerLevel/><Digits name="Elo"/></Row>
      <Row name="Ranks"><Icon repeat="19" size="64"/></Row>
      <Row gap="8"><Image each="5005 5001 2008 3047 5009 5002" picture="Card{item}_large"><Image picture="large-{i}"/></Image></Row>
      <Row gap="8"><Image each="5005_3 5001_4 2008_3 3047_3 5009_4 5002_3 1_1" picture="skill_icon/{item}"/>
        <Image each="1 4" picture="Guardian_{item}"/><Image each="f e t w l d" picture="iconBranch_{item}"/></Row>
    </Column></Canvas>)");
  int grade = 1;
  // The grade is raised before use, so the first row gets 3, the next 5 and so on, against a
  // maximum of 10.
  for (const auto& stars : shown->GetAllInChildren<StarSprite>()) stars->ShowNumberWithMaxStar(grade += 2, {}, 10);
  int value = 2;
  for (const auto& rarity : shown->GetAllInChildren<RarityImage>()) rarity->ShowRarity(value++);
  int quality = 2;
  for (const auto& set : shown->GetAllInChildren<IconSetEquip>()) set->ShowIcon(quality++, 3, 6);
  for (const Ref<Node>& icon : shown->FindDeep("Ranks")->Children()) {
    // An icon's place among its siblings picks its rank, so the 19 icons need the entries 0 to 18
    // of IconRank.
    icon->Get<Image>()->SetSprite(GameStatic::IconRank.at(icon->SiblingIndex()));
  }
  shown->GetInChildren<StarImage>()->ShowStar(12);
  shown->GetInChildren<EvolveSprite>()->ShowNumber(2, {}, false, 5, true);
  shown->GetInChildren<VipImage>()->ShowVip(10);
  shown->GetInChildren<UserAvatar>()->InitData(2007, "42", true);
  shown->GetInChildren<LevelImage>()->ShowLevel(128);
  shown->GetInChildren<UserLevelImage>()->ShowLevel(42);
  shown->FindDeep("Elo")->GetInChildren<NumberImage>()->ShowNumber(1450, {}, "eloNumber-point", "", -5, {}, 0.5f);
  game.TourPicture("badges");
}

}  // namespace
}  // namespace vorn
