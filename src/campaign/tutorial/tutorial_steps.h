#pragma once

/// The values of `STEP_TUTORIAL` that the tutorial's own code names. The server stores them, so they never change.
namespace vorn::TutorialStep {

constexpr int kIntro = 100;

// The scripted fight.
constexpr int kFightMusicStarts = 300;
constexpr int kLaunchFight = 400;
constexpr int kFirstSwap = 500;
constexpr int kSecondSwap = 600;
constexpr int kThirdSwap = 700;
constexpr int kFourthSwap = 800;
constexpr int kFifthSwap = 900;
constexpr int kLastSwap = 910;
/// The boss has outlived the script, and every piece may be moved.
constexpr int kFreeFight = 1001;
constexpr int kFightEnds = 1090;

// The first two pets.
constexpr int kGoSummon = 1091;
constexpr int kFirstPull = 1092;
constexpr int kSecondPull = 1093;
constexpr int kGoPetHouse = 1100;
constexpr int kCombineFirst = 1200;
constexpr int kRevealFirst = 1201;
constexpr int kCombineSecond = 1202;
constexpr int kRevealSecond = 1203;

// The first two stages.
constexpr int kGoCampaign = 1300;
constexpr int kStartFirstStage = 1400;
constexpr int kPickFirst = 1500;
constexpr int kPickSecond = 1501;
constexpr int kFightFirstStage = 1502;
constexpr int kStartSecondStage = 1600;
constexpr int kFightSecondStage = 1700;
constexpr int kExploreGift = 1800;

// Two more pets, and the first one's growth.
constexpr int kGoPetHouseAgain = 1900;
constexpr int kOpenFirstPet = 2000;
constexpr int kCombineFourth = 2001;
constexpr int kRevealFourth = 2002;
constexpr int kFourthRevealed = 2003;
constexpr int kAfterFourth = 2004;
constexpr int kCombineFifth = 2005;
constexpr int kRevealFifth = 2006;
constexpr int kFifthRevealed = 2007;
constexpr int kLevelUp = 2100;
constexpr int kOpenEquipment = 2300;
constexpr int kAutoWear = 2400;
constexpr int kEquipped = 2500;

// Reached only from a step that the server has stored.
constexpr int kGoToQuestPull = 2700;
constexpr int kQuestPull = 2800;
constexpr int kClaimQuest = 2900;
constexpr int kClaimBigGift = 3000;
constexpr int kCheckIn = 3100;
constexpr int kClaimDay1 = 3200;
constexpr int kGoCombineThird = 3300;
constexpr int kCombineThird = 3400;
constexpr int kGoUpgradeThird = 3500;
constexpr int kOpenThird = 3600;
constexpr int kLevelThird = 3700;
constexpr int kThirdEquipment = 3701;
constexpr int kThirdAutoWear = 3702;
constexpr int kGoTower = 4700;
constexpr int kTowerBattle = 4900;

// The daily quests, after the tower.
constexpr int kQuestLoop = 5000;
constexpr int kQuestSummon1 = 5100;
constexpr int kQuestForge = 5200;
constexpr int kQuestForged = 5202;
constexpr int kQuestSummon2 = 5400;
constexpr int kQuestBuyGold = 5501;

// The third stage.
constexpr int kGoThirdStage = 3800;
constexpr int kStartThirdStage = 3900;
constexpr int kPickFourth = 3901;
constexpr int kPickFifth = 3902;
constexpr int kTeamPicked = 3903;
constexpr int kConfirmTeam = 4300;
constexpr int kFightThirdStage = 4400;
constexpr int kRestartThirdStage = 4500;
constexpr int kRefightThirdStage = 4600;

}  // namespace vorn::TutorialStep
