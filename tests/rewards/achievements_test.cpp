/*
 * Opens the achievement list and checks its rows, claims and counts against the player's state and
 * the sandbox server. Rows are found by achievement key and their parts by node name, always
 * through the router's current list. A claim marks its row at once, and the answer then either
 * moves the row to the next tier or puts it back. Tests with a made-up list replace the answer and
 * fetch it again before they open the screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "campaign/map/campaign_controller.h"
#include "core/config/pet_model.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/elements.h"
#include "rewards/achievement_helper.h"
#include "rewards/achievement_item.h"
#include "rewards/achievement_manager.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

MainGameController& router() { return MainGameController::Instance(); }

void openAchievements(Game& game) {
  game.Tap("Achievement");
  game.WaitFor("AchievementLayout/btnClose");
  game.Frames(3);
}

// Gives null when no row has the key, so a test that is unsure of a key asserts the row first.
Ref<AchievementItem> row(const std::string& key) {
  for (const Ref<AchievementItem>& item : router().Achievement->Rows()) {
    if (item->Key() == key) return item;
  }
  return nullptr;
}

// Searches afresh on each call, so it finds the row as it stands after a claim. The key must be
// listed, since the row is used without a check.
Ref<Node> part(const std::string& key, const char* name) { return row(key)->GetNode()->FindDeep(name); }

TEST(Tour, Achievements) {
  Game game;
  openAchievements(game);
  EXPECT_EQ(game.TextOf("AchievementItem/txtTitle"), "Reach player level 10") << "what can be claimed comes first";
  game.TourPicture("achievements");

  const int64_t gems = UserInfo::Gem.Value();
  // Holding the answer back leaves a moment in which the row can be seen marked as done.
  game.Network().Delay(UrlConstant::RECEIVE_GIFT_ACHIEVEMENT, 1);
  game.Tap(part(AchievementHelper::USER_LEVEL, "btnReceive"));
  EXPECT_EQ(row(AchievementHelper::USER_LEVEL)->Status, Done) << "marked before the answer";
  game.Settle();
  game.Frames(3);
  EXPECT_EQ(UserInfo::Gem, gems + 50);
  // The same row now carries the second tier, for level 20. That tier is met too, so its status is
  // back to Claim and its id is 2.
  EXPECT_EQ(game.TextOf(part(AchievementHelper::USER_LEVEL, "txtTitle")), "Reach player level 20");
  EXPECT_EQ(row(AchievementHelper::USER_LEVEL)->Status, Claim);
  EXPECT_EQ(AchievementHelper::DicAchievementData.Find(AchievementHelper::USER_LEVEL)->Id, 2);
  game.ExpectStockMatchesServer();

  game.Back();
  EXPECT_FALSE(game.IsShown("AchievementLayout/btnClose"));
}

constexpr std::pair<const char*, int> kPetGrades[] = {
    {"achievement_purple_pet", 3}, {"achievement_orange_pet", 4}, {"achievement_red_pet", 5}};

// The client counts a pet that it makes on top of the server's count, so that count must be the whole one.
TEST(Achievements, CountEveryPetOfTheGradeOwned) {
  Game game;
  const auto& grades = kPetGrades;
  for (const auto& [key, grade] : grades) {
    // Only pets whose Stat is 1 count as owned here. The model is tested before its grade is read,
    // as a pet may lack one.
    const auto owned = std::count_if(UserInfo::UserPets.begin(), UserInfo::UserPets.end(), [&](const auto& pet) {
      return pet->Stat == 1 && pet->PetMod && pet->PetMod->Type == grade;
    });
    // Stops the test before the entry is used, since a missing key would leave nothing to read
    // from.
    ASSERT_TRUE(AchievementHelper::DicAchievementData.Find(key)) << key;
    EXPECT_EQ(AchievementHelper::DicAchievementData.Find(key)->Current, owned) << key;
  }
}

// A pet trophy names its grade as the pet house's badges and the chat's shares name it.
TEST(Achievements, PetTrophiesNameTheirGradeAsThePetHouseDoes) {
  Game game;
  openAchievements(game);
  for (const auto& [key, grade] : kPetGrades) {
    ASSERT_TRUE(row(key)) << key;
    // The space after the grade makes it match as a whole word, not as the start of a longer one.
    EXPECT_THAT(game.TextOf(part(key, "txtTitle")), testing::StartsWith(GameUtilities::GetTypeRarityName(grade) + " "))
        << key;
  }
}

TEST(Achievements, RowsShowProgressTheirButtonAndTheFinishedMark) {
  Game game;
  game.Network()
      .Replace(UrlConstant::GET_DATA_ACHIEVEMENT, JsonValue::Parse(R"([
      {"id":1,"key":"achievement_level","progress":[15,10],"complete":false,"gift":{"gem":5},"status":"claim"},
      {"id":2,"key":"achievement_tower","progress":[3,0],"complete":false,"gift":{"gem":5},"status":"none"},
      {"id":3,"key":"achievement_altar","progress":[2,10],"complete":true,"gift":{"gem":5},"status":"done"},
      {"id":4,"key":"achievement_campaign","progress":[2,9],"complete":false,"gift":{"gem":5},"status":"none"}])"))
      .Always();
  // The list was first loaded when the game started, before the rule existed, so it has to be
  // asked for again.
  router().GetDataAchievementDaily({});
  game.Settle();
  openAchievements(game);

  struct Case {
    const char* key;
    const char* progress;
    float bar;
    bool receive, go, finished;
  };
  // The bar stops at full for 15/10, and a goal of 0 counts as full instead of being divided by.
  // 2/9 is 0.222 and must come out as 0.22, so the share is cut to two decimals. A finished row
  // shows its mark alone, even at 2/10.
  const Case cases[] = {
      {AchievementHelper::USER_LEVEL, "15/10", 1, true, false, false},
      {AchievementHelper::TOWER, "3/0", 1, true, false, false},
      {AchievementHelper::ALTAR, "2/10", 0.2f, false, false, true},
      {AchievementHelper::CAMPAIGN, "2/9", 0.22f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(game.TextOf(part(c.key, "txtProgress")), c.progress);
    EXPECT_FLOAT_EQ(game.Get(part(c.key, "transProgress"))->Scale().x, c.bar);
    EXPECT_EQ(game.IsShown(part(c.key, "btnReceive")), c.receive);
    EXPECT_EQ(game.IsShown(part(c.key, "btnGo")), c.go);
    EXPECT_EQ(game.IsShown(part(c.key, "transComplete")), c.finished);
  }

  // This row shows the claim button because its progress reaches the goal, but its status is still
  // none, so the tap must not send a claim.
  game.Tap(part(AchievementHelper::TOWER, "btnReceive"));
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_ACHIEVEMENT), 0) << "only a claimable tier is claimed";

  game.Tap(part(AchievementHelper::CAMPAIGN, "btnGo"));
  // The campaign map is built some time after the tap, so the test waits for its controller before
  // it checks that the list has gone.
  game.WaitUntil([] { return static_cast<bool>(router().campaignController); }, 10s, "the campaign map");
  game.Settle();
  EXPECT_FALSE(router().Achievement->GetNode()->ActiveSelf());
}

TEST(Achievements, ARefusedClaimChangesNothingAndCanBeTriedAgain) {
  Game game;
  openAchievements(game);
  const int64_t gems = UserInfo::Gem.Value();
  // Only the first claim is refused. The row, marked as done by the tap, must return to Claim with
  // the gems unchanged.
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_ACHIEVEMENT);
  game.Tap(part(AchievementHelper::USER_LEVEL, "btnReceive"));
  game.Settle();
  EXPECT_EQ(row(AchievementHelper::USER_LEVEL)->Status, Claim);
  EXPECT_EQ(UserInfo::Gem, gems);
  EXPECT_TRUE(AchievementHelper::HaveAchivementClaim());
  game.ExpectStockMatchesServer();

  // The second tap proves that the refusal left no lock on the button: this time the 50 gems
  // arrive.
  game.Tap(part(AchievementHelper::USER_LEVEL, "btnReceive"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 50) << "the claim button works again";
  game.Tap("AchievementLayout/btnClose");
  EXPECT_FALSE(game.IsShown("AchievementLayout/btnClose"));
}

}  // namespace
}  // namespace vorn
