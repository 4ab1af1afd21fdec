/*
 * Tests the wheel's turning as plain arithmetic, then the gifts that follow a spin and the cards
 * on which gifts are claimed. WheelSpin is started on a sector and stepped by hand with seconds,
 * so its angles can be compared without a scene. GiftReveal hands gems to the player one moment
 * after another and keeps count of those still held, and the test cuts it short in several ways to
 * see that none is lost or paid twice. The cards are built from markup and tapped or clicked in
 * their different states.
 */
#include "core/player/user_info.h"
#include "engine/ui/image.h"
#include "tests/support/game.h"
#include "ui/rewards/claim_step.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

// Sectors are counted from 1, so sector 1 rests at 337.5, sector 2 at 0 and sector 3 at 22.5.
const std::vector<float> kSixteen{337.5, 0,   22.5,  45,  67.5,  90,  112.5, 135,
                                  157.5, 180, 202.5, 225, 247.5, 270, 292.5, 315};

TEST(WheelSpin, EndsOnTimeOnTheSectorAndStartsTheNextTurnWhereItStopped) {
  WheelSpin big({.sectorAngles = kSixteen, .turns = 1440, .seconds = 5});
  ASSERT_TRUE(big.Start(1));
  EXPECT_FLOAT_EQ(big.Step(0), 0);
  float last = 0;
  for (int frame = 0; frame < 6; ++frame) {  // uneven frames, the last one long past the end
    const float angle = big.Step(frame == 5 ? 3 : 0.4f);
    EXPECT_GT(angle, last) << "it only ever turns forward";
    last = angle;
  }
  EXPECT_FALSE(big.IsRunning());
  // Four whole turns of 360 are added to the sector's angle, 1777.5 in all; the next start takes
  // them off again and is 337.5.
  EXPECT_FLOAT_EQ(last, 337.5f + 1440);
  EXPECT_FLOAT_EQ(big.StartAngle(), 337.5f);

  ASSERT_TRUE(big.Start(3));
  EXPECT_GT(big.Step(0.001f), 337.5f) << "no jump back to 0";
  // Finish goes straight to the end of the turn, with the same result as stepping there.
  big.Finish();
  EXPECT_FLOAT_EQ(big.Angle(), 22.5f + 1440);
  EXPECT_FLOAT_EQ(big.StartAngle(), 22.5f);
}

TEST(WheelSpin, TurnsBackwardsAndRestsAsItsShapeSays) {
  const std::vector<float> seven{0, 60, 120, 180, 240, 300, 360};
  struct Case {
    WheelSpin::Rest rest;
    int sector;
    float target, nextStart;
  } const cases[] = {
      {WheelSpin::Rest::IntoTurn, 2, -1020, 60},
      {WheelSpin::Rest::KeepSign, 2, -1020, -300},
      {WheelSpin::Rest::IntoTurn, 7, -720, 0},
  };
  for (const Case& c : cases) {
    WheelSpin small({.sectorAngles = seven, .turns = 1080, .backwards = true, .seconds = 3.5f, .rest = c.rest});
    ASSERT_TRUE(small.Start(c.sector));
    EXPECT_FLOAT_EQ(small.Target(), c.target) << c.sector;
    small.Step(3.5f);
    EXPECT_FLOAT_EQ(small.StartAngle(), c.nextStart) << c.sector;
  }
}

TEST(WheelSpin, ASectorOutsideItsTableGivesNoTurn) {
  WheelSpin wheel({.sectorAngles = {10, 20}});
  // Two angles make 1 and 2 the valid sectors. A refused start leaves the wheel at rest, so a step
  // does not move it.
  for (int sector : {0, 3, -1}) EXPECT_FALSE(wheel.Start(sector)) << sector;
  EXPECT_FALSE(wheel.IsRunning());
  EXPECT_FLOAT_EQ(wheel.Step(1), 0);
}

TEST(WheelSpin, PegsAreCrossingsOfTheirAngles) {
  EXPECT_EQ(PegCrossings(0, 10, 8, 0), 0);
  // Eight pegs stand 45 degrees apart, so going from 40 to 50 passes the one at 45. Starting on a
  // peg, as in the line above, does not count as crossing it. Two full turns pass 8 pegs twice, 16
  // in all.
  EXPECT_EQ(PegCrossings(40, 50, 8, 0), 1);
  EXPECT_EQ(PegCrossings(50, 40, 8, 0), 1) << "backwards too";
  EXPECT_EQ(PegCrossings(0, 720, 8, 22.5f), 16);
  EXPECT_EQ(PegCrossings(-5, 5, 16, 0), 1);
}

TEST(WheelSpin, ChancesRoundToHundredthsHalvesToEven) {
  EXPECT_FLOAT_EQ(SectorChance(1, 3), 33.33f);
  // One in 4000 is 0.025 percent and three are 0.075: both lie halfway, and the even last digit
  // wins, giving 0.02 and 0.08.
  EXPECT_FLOAT_EQ(SectorChance(1, 4000), 0.02f);
  EXPECT_FLOAT_EQ(SectorChance(3, 4000), 0.08f);
  EXPECT_FLOAT_EQ(SectorChance(5, 0), 0) << "weights that sum to nothing";
  Game game;
  EXPECT_EQ(ChanceNote(33.33f), "Chance: 33.33%");
  EXPECT_EQ(ChanceNote(12.5f), "Chance: 12.5%");
}

TEST(GiftReveal, EveryGiftArrivesOnceHoweverTheRevealIsCut) {
  Game game;
  const Ref<Node> panel = game.Show(R"(<Canvas><Node name="Panel" component="GiftReveal"/></Canvas>)")->Find("Panel");
  const Ref<GiftReveal> reveal = panel->Get<GiftReveal>();
  std::vector<int> shown;
  int done = 0;
  reveal->OnStep = [&](int position, const JsonMap&) { shown.push_back(position); };
  reveal->OnDone = [&] { ++done; };
  const int64_t gems = UserInfo::Gem.Value();
  // With 1, 10 and 100 the sum tells which gifts have arrived: a total of 111 means all three,
  // once.
  const std::vector<JsonMap> gifts{{{"gem", 1}}, {{"gem", 10}}, {{"gem", 100}}};

  reveal->Reveal(GiftReveal::Evenly(gifts, 0.3f), 1.2f, "test");
  EXPECT_EQ(UserInfo::Gem, gems) << "nothing before its moment";
  EXPECT_EQ(GiftReveal::GemsHeld(), 111);
  // The gifts come 0.3 seconds apart, the first at 0.3, so after 0.4 one has arrived and 110 gems
  // are still held.
  game.Wait(0.4s);
  EXPECT_EQ(UserInfo::Gem, gems + 1);
  EXPECT_EQ(GiftReveal::GemsHeld(), 110);
  panel->SetActive(false);
  EXPECT_EQ(UserInfo::Gem, gems + 111) << "hiding applies the rest";
  EXPECT_EQ(GiftReveal::GemsHeld(), 0);
  EXPECT_FALSE(reveal->IsRevealing());
  panel->SetActive(true);
  game.Wait(2s);
  EXPECT_EQ(UserInfo::Gem, gems + 111);
  // Gifts applied by hiding the panel are paid without a step being reported, and a reveal cut
  // short never reports that it is done.
  EXPECT_EQ(shown, std::vector<int>{0});
  EXPECT_EQ(done, 0);

  reveal->Reveal(GiftReveal::Evenly(gifts, 0.3f), 1.2f, "test");
  game.Wait(0.4s);
  // One gem of the second reveal had arrived, 112 in all; starting the third pays the remaining
  // 110, which makes 222, and its own single gem then makes 223.
  reveal->Reveal(GiftReveal::Evenly({gifts[0]}, 0.3f), 0.6f, "test");
  EXPECT_EQ(UserInfo::Gem, gems + 222) << "a new reveal first applies what the last one left";
  game.Wait(1s);
  EXPECT_EQ(UserInfo::Gem, gems + 223);
  EXPECT_EQ(done, 1);

  reveal->Reveal(GiftReveal::Evenly(gifts, 0.3f), 1.2f, "test");
  panel->Destroy();
  EXPECT_EQ(UserInfo::Gem, gems + 334) << "and so does destroying it";
  EXPECT_EQ(GiftReveal::GemsHeld(), 0);
}

TEST(ClaimCard, EachLookStartsFromTheNormalOne) {
  Game game;
  const Ref<Node> shown = game.Show(R"(<Canvas>
    <Image picture="row" component="ClaimCard">
      <Node field="transGiftContainer"/><Icon name="Check" field="transIconChecked" picture="icon_check"/>
      <Image name="Glow" field="transEffectCanReceive" picture="glow"/>
    </Image></Canvas>)");
  const Ref<ClaimCard> card = shown->GetInChildren<ClaimCard>();
  const Ref<Image> back = card->GetNode()->Get<Image>();
  int claims = 0;
  card->OnClickReceive = [&](int) { ++claims; };
  card->SetStatus(Done);
  EXPECT_TRUE(game.IsShown("Check"));
  EXPECT_TRUE(back->IsGrey());
  // A click on a card that is already done must claim nothing; the single claim counted at the end
  // comes from the click made after the status changed.
  card->OnClickCard();
  card->SetStatus(Claim);
  EXPECT_FALSE(back->IsGrey()) << "a claimable card after the month's reset";
  EXPECT_TRUE(game.IsShown("Glow"));
  EXPECT_FALSE(game.IsShown("Check"));
  card->OnClickCard();
  EXPECT_EQ(claims, 1);
}

TEST(ClaimCard, ATapOnTheGiftOfAClaimableCardClaimsAndOnAnyOtherOpensTheGiftsTooltip) {
  Game game;
  const Ref<Node> shown = game.Show(R"(<Canvas>
    <Image picture="row" size="240 160" component="ClaimCard EffectScaleClick">
      <GiftRow field="transGiftContainer"/>
    </Image></Canvas>)");
  const Ref<ClaimCard> card = shown->GetInChildren<ClaimCard>();
  GiftManager::Instance().ShowItemNoFrame(JsonMap{{"gem", 50}, {"gold", 900}}, shown->FindDeep("transGiftContainer"));
  // The gifts need frames to be laid out before taps can be aimed at their middles.
  game.Frames(2);
  const std::vector<Ref<GeneralItem>> gifts = shown->GetAllInChildren<GeneralItem>();
  ASSERT_EQ(gifts.size(), 2u);
  int claims = 0;
  card->OnClickReceive = [&](int) { ++claims; };
  card->SetStatus(Claim);
  for (const Ref<GeneralItem>& gift : gifts) game.TapMiddle(gift);
  EXPECT_EQ(claims, 2);
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));

  card->SetStatus(Done);
  // The second gift is the gold. On a card that is done the tap reaches the gift itself, and the
  // number of claims stays at 2.
  game.TapMiddle(gifts[1]);
  game.WaitUntil([&] { return game.IsShown("TooltipGeneralItem"); }, 5s, "the gold's tooltip");
  EXPECT_EQ(claims, 2);
}

}  // namespace
}  // namespace vorn
