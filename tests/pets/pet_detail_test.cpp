/*
 * Drives the pet detail screen: levels, evolutions, skills, runes, the branch soul, the story gift
 * and the ways in and out. Most tests set up an account, open a pet with OpenPet, tap, and compare
 * the client's pet and stock with the sandbox through ExpectPetMatchesServer or
 * ExpectStockMatchesServer. Gold is often set just above a price, to show that spending on one
 * offer withdraws another. The tutorial test instead moves static steps and hooks forward while
 * the screen is open. The last test calls the sandbox without a screen.
 */
#include <gmock/gmock.h>

#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/ui/text.h"
#include "pets/detail/equipment_manager.h"
#include "pets/detail/evolve_pet_manager.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"
#include "pets/tooltips/tooltip_skill_controller.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/pets/pet_detail_steps.h"
#include "tests/support/network/sandbox_caller.h"

namespace vorn {
namespace {

using testing::ElementsAre;

// Looks the pet up afresh at each call, so a check after an upgrade reads the current record. The
// result tests false for a pet without a record, such as 5017.
Shared<UserPet> pet(int id) { return GameUtilities::GetUserPetById(id); }

TEST(Tour, PetLevelsAndEvolves) {
  Game game;
  OpenPet(game, kPyrrow);
  game.TourPicture("pet_detail");
  std::vector<int> levels;
  UpgradePetManager::OnUpgradeComplete = [&](int level) { levels.push_back(level); };

  // Read before the tap, so that the difference afterwards is the gain which the floating text
  // must name.
  const int hp = pet(kPyrrow)->GetBloodAfterBonus();
  TapAndSettle(game, "Button-Upgrade");
  EXPECT_TRUE(game.Sees(fmt::format("+ {} Health", pet(kPyrrow)->GetBloodAfterBonus() - hp)));
  TapAndSettle(game, "Button-Upgrade");
  EXPECT_EQ(game.LastBubble(), "");
  TapAndSettle(game, "Button-Upgrade");
  EXPECT_EQ(game.LastBubble(), Localised("hold_button_upgrade_quickly"));
  HoldButton(game, "Button-Upgrade");
  // Three taps give 36, 37 and 38. The hold then goes to the cap of 40 but reports once, with the
  // level reached, so 39 is absent.
  EXPECT_THAT(levels, ElementsAre(36, 37, 38, 40));
  ExpectPetMatchesServer(game, kPyrrow);

  game.Wait(4s);
  game.Tap("Button-Evolve");
  // Back closes the evolve panel alone; the pet detail stays open and can offer it again.
  game.Back();
  EXPECT_FALSE(game.IsShown("btnEvolve"));
  game.Tap("Button-Evolve");
  game.Wait(0.4s);
  game.TourPicture("pet_evolve");
  // The blood that the panel promises is kept as text, because the panel's figure has to equal the
  // one shown after the evolution.
  const std::string promised = game.TextOf("transItemBlood/txtPlus");
  // The first evolve is refused and must leave Evolve at 1. The second is accepted, and the cap
  // rises from 40 to 50.
  game.Network().Refuse(kUpgradePet);
  TapAndSettle(game, "btnEvolve");
  EXPECT_EQ(pet(kPyrrow)->Evolve, 1);
  TapAndSettle(game, "btnEvolve");
  EXPECT_EQ(game.TextOf("txtLevel"), "40/50");
  EXPECT_EQ(game.TextOf("txtBlood"), promised);
  ExpectPetMatchesServer(game, kPyrrow);
  game.Wait(0.7s);
  game.TourPicture("pet_evolved");

  game.Wait(3s);
  game.Tap("btnInfoPet");
  game.TourPicture("pet_stats");
  // A whole number, or one with at most two decimals.
  EXPECT_THAT(game.TextOf("infoPointArmorPenetration/txtValue"), testing::MatchesRegex("[0-9]+(\\.[0-9]{1,2})?"));
  EXPECT_EQ(game.Get("infoResistEarth")->SiblingIndex(), 7);
  game.Back();
  EXPECT_FALSE(game.IsShown("UpgradePetLayout"));
}

TEST(PetDetail, ShortStockAndRefusalsChangeNothing) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      // With no f stones the main pet cannot level, and with no evo stones 5002 cannot evolve.
      // Both shortages are caught on the client, so no upgrade request is counted.
      account.GetDictionary("items").GetDictionary("stones").Set("f", 0).Set("evo", 0);
      ServerRecord(account, "pets", "id", 5002).Set("level", 40);
      ServerRecord(account, "pets", "id", 1001).Set("level", 40).Set("evolve", 1);
    });
  });
  OpenPet(game, kPyrrow);
  game.Tap("Button-Upgrade");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  OpenPet(game, 5002);
  game.Tap("Button-Evolve");
  game.Tap("btnEvolve");
  EXPECT_EQ(game.Requests().Count(kUpgradePet), 0);

  // At level 40 with one evolution this pet is at its maximum, and its rune button opens nothing.
  OpenPet(game, 1001);
  EXPECT_TRUE(game.IsShown("transMaxLevelHub"));
  game.Tap("btnRune");
  EXPECT_FALSE(game.IsShown("runeTabManager"));

  // This pet levels without f stones. A refusal comes first and must leave it equal to the
  // server's record; the second tap then brings it to 34.
  OpenPet(game, 5001);
  game.Network().Refuse(kUpgradePet);
  TapAndSettle(game, "Button-Upgrade");
  ExpectPetMatchesServer(game, 5001);
  TapAndSettle(game, "Button-Upgrade");
  EXPECT_EQ(pet(5001)->Level, 34);
}

TEST(PetDetail, GoldSpentOnAnEvolveTakesBackTheSkillOffers) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      // The evolution costs 8000, so 8100 leaves 100. That is less than the 150 of a skill level,
      // and the offer must go although no skill was touched.
      account.GetDictionary("items").Set("gold", 8100);
      ServerRecord(account, "pets", "id", kPyrrow).Set("level", 40);
    });
  });
  OpenPet(game, kPyrrow);
  EXPECT_TRUE(game.IsShown("RaiseSkill1"));
  game.Tap("Button-Evolve");
  TapAndSettle(game, "btnEvolve");
  EXPECT_EQ(UserInfo::Gold, 100);
  EXPECT_FALSE(game.IsShown("RaiseSkill1")) << "the next skill level costs 150";
  ExpectPetMatchesServer(game, kPyrrow);
}

// A skill level costs 150 gold, the next pet level 864 and the first rune level 200.
void expectSkillTakesBack(int gold, std::initializer_list<const char*> dots) {
  Game game(Account::Veteran, [gold](Game& game) {
    game.Sandbox().PatchAccount([=](const JsonMap& account) { account.GetDictionary("items").Set("gold", gold); });
  });
  OpenPet(game, kPyrrow);
  for (const char* dot : dots) EXPECT_TRUE(game.IsShown(dot)) << dot;
  TapAndSettle(game, "RaiseSkill1");
  EXPECT_EQ(UserInfo::Gold, gold - 150);
  for (const char* dot : dots) EXPECT_FALSE(game.IsShown(dot)) << dot;
  EXPECT_EQ(game.Get("txtGold")->Get<Text>()->GetColor(), Color::FromRgb(0xff0000)) << "the level-up's price";
}

TEST(PetDetail, GoldSpentOnASkillTakesBackTheLevelUpOffer) {
  // 1000 covers the level-up at 864, but 1000 - 150 = 850 does not.
  expectSkillTakesBack(1000, {"Button-Upgrade/transNotifyUpgradeButton", "transNotifyUpgradeTab"});
}

// 340 - 150 = 190, just under the 200 of the first rune level. The level-up is out of reach from
// the start here, so its dots are not listed.
TEST(PetDetail, GoldSpentOnASkillTakesBackTheRuneOffer) { expectSkillTakesBack(340, {"transNotifyRuneTab"}); }

// A rune's gem souls are the balance of its answer, whatever count of them the answer shows beside it.
TEST(PetDetail, ARunesGemSoulsAreItsBalanceAlone) {
  Game game;
  game.Network().Edit(UrlConstant::UPGRADE_RUNE_PET, [](const JsonMap& answer) { answer.Set("gem_soul", 7); }).Always();
  OpenPet(game, kPyrrow);
  game.Tap("btnRune");
  game.Tap("Rune_hp");
  TapAndSettle(game, "btnUpgradeRune");
  // An assertion that stops the test, because the stock would match trivially if no rune upgrade
  // had been sent.
  ASSERT_EQ(game.Requests().Count(UrlConstant::UPGRADE_RUNE_PET), 1);
  game.ExpectStockMatchesServer();
}

TEST(Tour, PetSkillsAndSoul) {
  Game game(Account::Veteran, [](Game& game) {
    // Without an entry for f the branch counts as level 0, so the two soul upgrades below bring it
    // to 2.
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("level_branch_soul").Remove("f"); });
  });
  OpenPet(game, kPyrrow);
  TapAndSettle(game, "RaiseSkill1");
  EXPECT_EQ(game.TextOf("Skill1/txtSkillLevel"), "2");
  game.Tap("Skill3");
  game.WaitFor("btnUpgradeSkill");
  game.TourPicture("skill_tooltip");
  HoldButton(game, "btnUpgradeSkill");
  // Only a lower bound is set for the level. What matters is that the tooltip shows the same level
  // as the record, and that one more tap is turned down because the pet itself must first reach
  // 40.
  const int reached = pet(kPyrrow)->LevelSkill.Get("3");
  EXPECT_GT(reached, 2);
  EXPECT_EQ(game.TextOf("TooltipSkill/txtLevel"), std::to_string(reached));
  game.Tap("btnUpgradeSkill");
  EXPECT_EQ(game.LastBubble(), Localised("upgrade_pet_to_level", 40));
  game.Back();
  EXPECT_FALSE(game.IsShown("RaiseSkill3"));
  ExpectPetMatchesServer(game, kPyrrow);

  game.Wait(4s);
  TapAndSettle(game, "btnUpgradeBranchSoul");
  game.Tap("btnBranchSoul");
  game.TourPicture("soul_tooltip");
  TapAndSettle(game, "btnRaiseSoul");
  EXPECT_EQ(UserInfo::LevelBranchSoul.GetInt("f"), 2);
  EXPECT_THAT(game.TextOf("tooltipBranchSoul/txtQuantity"), testing::StartsWith("45/"));
  // This tap sends nothing: the two requests counted are the button on the screen and the first
  // tap in the tooltip.
  TapAndSettle(game, "btnRaiseSoul");
  EXPECT_EQ(game.Requests().Count("user/up/level/branch/soul"), 2);
  ExpectPetMatchesServer(game, kPyrrow);
  // The soul level belongs to a branch and not to one pet, so a second pet is compared as well.
  ExpectPetMatchesServer(game, 3048);
}

/// A soul level at the greatest int has no next level to offer, and an upgrade that the server grants anyway keeps it.
TEST(PetDetail, ASoulLevelAtTheGreatestIntStaysThere) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount(
        [](const JsonMap& account) { account.GetDictionary("level_branch_soul").Set("f", kMost); });
  });
  OpenPet(game, kPyrrow);
  EXPECT_FALSE(game.IsShown("btnUpgradeBranchSoul"));
  game.Tap("btnBranchSoul");
  game.Settle();
  EXPECT_TRUE(game.IsShown("tooltipBranchSoul"));
  EXPECT_FALSE(game.IsShown("btnRaiseSoul"));
  game.Back();
  const int64_t gold = UserInfo::Gold.Value();
  // With both buttons hidden, the handler has to be called directly. The answer put in place
  // carries no balance, so the gold must stay as it was, and adding one to the level would
  // overflow.
  game.Network().Replace("user/up/level/branch/soul", JsonMap::New());
  UpgradePetManager::Kept().OnUpgradeBranchSoulHandle();
  game.Settle();
  EXPECT_EQ(UserInfo::LevelBranchSoul.GetInt("f"), kMost);
  EXPECT_EQ(UserInfo::Gold, gold);
}

constexpr int kGreatest = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

struct FarCounts {
  int level, evolve;
};

// GoogleTest finds this by its name and argument type, and prints the two counts for a failing
// case instead of raw bytes. It must stay in the namespace of FarCounts to be found.
void PrintTo(const FarCounts& far, std::ostream* out) { *out << "level " << far.level << ", evolve " << far.evolve; }

class FarPetCounts : public testing::TestWithParam<FarCounts> {};

/// A pet whose record's level or evolve lies at an end of an int's range keeps it, and its panels show numbers, not
/// NaN or infinity, without their sums at the ends going past them.
TEST_P(FarPetCounts, AreKeptAndShowNumbers) {
  const FarCounts far = GetParam();
  Game game(Account::Veteran, [&](Game& game) {
    game.Sandbox().PatchAccount([&](const JsonMap& account) {
      ServerRecord(account, "pets", "id", kPyrrow).Set("level", far.level).Set("evolve", far.evolve);
    });
  });
  // Searches the texts visible at the moment of the call, so it must follow the opening of the
  // panel it names. The pattern matches anywhere in a text and in lower case, so a word that
  // contains "inf" would fail too.
  const auto expectNumbers = [&](const char* panel) {
    for (const std::string& text : game.VisibleTexts()) {
      EXPECT_THAT(text, testing::Not(testing::ContainsRegex("nan|inf"))) << panel;
    }
  };
  OpenPet(game, kPyrrow);
  EXPECT_EQ(pet(kPyrrow)->Level, far.level);
  EXPECT_EQ(pet(kPyrrow)->Evolve, far.evolve);
  expectNumbers("the upgrade");
  TapAndSettle(game, "btnInfoPet");
  expectNumbers("the stats");
}

// Level and evolve are each put at both ends beside an ordinary value, and then at opposite ends
// together.
INSTANTIATE_TEST_SUITE_P(PetDetail, FarPetCounts,
                         testing::Values(FarCounts{kGreatest, 0}, FarCounts{kLeast, 0}, FarCounts{40, kGreatest},
                                         FarCounts{40, kLeast}, FarCounts{kGreatest, kLeast},
                                         FarCounts{kLeast, kGreatest}));

TEST(SkillTooltip, BasicAttackDamageIsTruncated) {
  // Going from 1 to 2 in the first argument lowers the result from 112 to 65. Whole numbers are
  // compared, so rounding up by one would fail.
  EXPECT_EQ(BasicAttackDamage(1, 6, 100), 112);
  EXPECT_EQ(BasicAttackDamage(2, 6, 100), 65);
}

TEST(Tour, PetStoryAndUnownedPet) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount(
        [](const JsonMap& account) { ServerRecord(account, "pets", "id", 3050).Set("level", 20).Set("piece", 20); });
  });
  // 5017 has no record, while 3050 has one with a level and 20 pieces, and still neither counts as
  // owned. 3050 comes last because the piece text below, 20 of 50, is read from its screen.
  for (const int id : {5017, 3050}) {
    OpenPet(game, id);
    EXPECT_TRUE(game.IsShown("transNotOwnedHub"));
    for (const char* hidden : {"RaiseSkill1", "btnShare", "btnAwaken"}) EXPECT_FALSE(game.IsShown(hidden)) << hidden;
  }
  EXPECT_FALSE(pet(5017));
  EXPECT_EQ(game.TextOf("txtQuantityPiece"), "20/50");
  game.TourPicture("pet_unowned");
  game.Tap("btnStory");
  game.WaitFor("giftTrans");
  EXPECT_FALSE(game.IsShown("btnClaim"));
  game.Back();

  OpenPet(game, kPyrrow);
  game.Tap("btnStory");
  game.TourPicture("pet_story");
  game.Network().Refuse("pet/claim/story");
  TapAndSettle(game, "btnClaim");
  // Read between the refused claim and the accepted one, so that the gain can come only from the
  // second.
  const int gems = UserInfo::Gem.Value();
  TapAndSettle(game, "btnClaim");
  EXPECT_GT(UserInfo::Gem, gems);
  EXPECT_FALSE(game.IsShown("btnClaim"));
  EXPECT_FALSE(game.IsShown("transNotifyStory"));
  game.ExpectStockMatchesServer();
}

TEST(PetDetail, WalksThroughThePetHouseAndBack) {
  Game game;
  game.Tap("PetHouse/Button");
  game.WaitFor("btnTabGuardian");
  game.Wait(1s);
  const Ref<PetHouseController> house = game.Get<PetHouseController>();
  game.Tap(house->GetSelectPetFrameById(kPyrrow)->TransformImagePet());
  game.Tap("btnEquipment");
  game.Tap("btnNextPet");
  // The detail must step through the pets in the order of the house's list. The equipment tab
  // stays open across the change, which is why btnAutoWear is still shown.
  EXPECT_EQ(UpgradePetManager::Instance().curIDPet, house->GetIDNextPet(kPyrrow));
  EXPECT_TRUE(game.IsShown("btnAutoWear"));
  game.Tap("btnPrePet");
  game.Tap("btnShare");
  game.Tap("btnShareWorld");
  game.Settle();
  EXPECT_FALSE(game.IsShown("transSharePetBox"));

  game.Tap("UpgradePetLayout/btnBack");
  // The house was kept beneath the detail, so the reference taken earlier is still the screen to
  // return to.
  EXPECT_TRUE(house->ActiveInTree());
  game.Back();
  game.WaitFor("PetHouse/Button");
}

TEST(PetDetail, FromALineUpLeadsNowhereElse) {
  Game game;
  OpenLobby(game);
  OpenLineUp(game);
  game.Tap("btnOpenUpgrade");
  game.WaitFor("btnInfoPet");
  for (const char* hidden : {"btnPiecePlus", "btnNextPet"}) EXPECT_FALSE(game.IsShown(hidden)) << hidden;
  game.Tap("UpgradePetLayout/btnBack");
  // A static flag, which would carry over to the next opening of the detail if closing did not
  // clear it.
  EXPECT_FALSE(UpgradePetManager::JUST_UPGRADE);
  game.WaitFor("btnOkay");
}

TEST(PetDetail, TutorialLeadsThroughLevelEvolveAndWear) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount(
        [](const JsonMap& account) { ServerRecord(account, "pets", "id", kPyrrow).Set("level", 1).Set("evolve", 0); });
  });
  OpenPet(game, kPyrrow);
  // Set once the pet is open. At this step back and equipment do nothing, which the hold on the
  // upgrade button proves by still finding it. The level then stops at 30, the cap before the
  // first evolution.
  TutorialState::SetStep(2100);
  game.Tap("BackComponent/btnBack");
  game.Tap("btnEquipment");
  HoldButton(game, game.Get<UIUpgradePetManager>()->GetTransformButtonUpgrade());
  EXPECT_EQ(pet(kPyrrow)->Level, 30);
  Ref<Node> evolveButton;
  // The hook hands over the button that the tutorial points at. The close button is tapped in
  // between and must not close the panel, or the evolve after it would fail.
  EvolvePetManager::OnShowEvolve_Tutorial = [&](const Ref<Node>& button) { evolveButton = button; };
  game.Tap("Button-Evolve");
  game.Tap("evolveManager/CloseButton");
  TapAndSettle(game, evolveButton);
  EXPECT_EQ(pet(kPyrrow)->Evolve, 1);

  TutorialState::SetStep(2300);
  game.Tap("btnEquipment");
  EXPECT_FALSE(game.IsShown("btnAutoWear"));
  // At step 2300 a tap on equipment left btnAutoWear hidden. With this hook the same tap moves on
  // to 2400, and the wear button becomes usable.
  UIUpgradePetManager::OnToggleEquipment = [] { TutorialState::SetStep(2400); };
  game.Tap("btnEquipment");
  bool worn = false;
  EquipmentManager::OnActionAutoWear = [&] { worn = true; };
  TapAndSettle(game, game.Get<UIUpgradePetManager>()->transformButtonAutoWear);
  // The wear hook runs after a delay and not with the tap: it is still unset once the game has
  // settled, and set 1.6 seconds later.
  EXPECT_FALSE(worn);
  game.Wait(1.6s);
  EXPECT_TRUE(worn);
  EXPECT_EQ(game.Requests().Last("newbie/update/step").GetInt("step"), 2500);
}

TEST(PetDetail, SandboxRefusesWhatTheScreenNeverOffers) {
  SandboxProcess sandbox;
  SandboxCaller caller(sandbox);
  caller.LogIn();
  // The story is claimed once before the snapshot, so that the claim at the end of the list is a
  // repeat. If this first claim failed, that case would test nothing, so the test stops here.
  ASSERT_EQ(caller.Signed("pet/claim/story", {{"pet_id", kPyrrow}}).GetInt("code"), 1);
  const JsonMap before = sandbox.ReadAccount();
  // The skill id stays 0 for the upgrades that do not concern a skill.
  const auto upgrade = [](const char* type, int id, int skill = 0) {
    return JsonMap{{"type", type}, {"pet_id", id}, {"pets", ""}, {"max_level", 0}, {"skill_id", skill}};
  };
  const std::pair<const char*, JsonMap> requests[] = {
      {kUpgradePet, upgrade("level", 3050)},
      {kUpgradePet, upgrade("evolve", kPyrrow)},
      {kUpgradePet, upgrade("skill", 1001, 1)},
      {kUpgradePet, upgrade("skill", kPyrrow, 5)},
      {"pet/upgrade/rune", upgrade("critical", kPyrrow)},
      {"pet/upgrade/rune", upgrade("hp", 2008)},
      {"pet/reset/rune", {{"pet_id", kPyrrow}}},
      {"pet/wear", {{"pet_id", kPyrrow}, {"equip_id", "[101,118]"}}},
      {"user/up/level/branch/soul", {{"branch", "x"}}},
      {"pet/claim/story", {{"pet_id", kPyrrow}}},
  };
  // The main pet is still at level 35 here, below the 40 at which it evolves, and 3050 is not
  // owned. Each request must answer 0, and together they must leave the account equal to the
  // snapshot.
  for (const auto& [path, fields] : requests)
    EXPECT_EQ(caller.Signed(path, fields).GetInt("code"), 0) << fields.ToJson();
  EXPECT_EQ(sandbox.ReadAccount(), before);
}

}  // namespace
}  // namespace vorn
