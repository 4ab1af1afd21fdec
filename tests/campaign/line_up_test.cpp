/*
 * Checks how teams are put together: the bonus and power of a set of pets, and the line-up popup
 * in its uses for stages, elements, events, defence, the arena and three teams at once. Most popup
 * tests open it, tap or drag cards, confirm, and then compare the places on screen with the saved
 * teams or with what the handler received. The saved teams live in the shared user settings, so a
 * test that needs the earlier state clones it first.
 */
#include "app/chat_notices.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/localised.h"
#include "campaign/line_up/team_record.h"
#include "core/config/pet_model.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "guild/club_war_controller.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/support/tables.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

JsonMap parse(std::string_view text) { return JsonValue::Parse(text).AsMap(); }
// Reads the live settings, not a snapshot: the map shares its data, so later confirmations show
// through it unless it is cloned.
JsonMap savedTeams() { return UserInfo::Setting.GetDictionary("line_up"); }

// Opens the popup straight from the controller, without the lobby, so that a test can choose the
// module, filters and limits. An empty request gives the ordinary team, and the extra frames let
// the cards settle before they are touched.
void open(Game& game, const PopupLineUp::Request& request) {
  PopupController::Instance().ShowLineUp(request.HandleOkay, "team_attack", "fight", request.dataTeamDef,
                                         request.branchFilter, request.module, request.costTicket, request.limitStar,
                                         request.restrictBranch, request.dataRequirePass);
  game.WaitFor("btnOkay");
  game.Frames(2);
}

TEST(TeamBonus, FollowsTheMixOfElements) {
  LoadGameTables();
  // One pet stands for each element, and 0 is an empty place.
  const std::map<char, int> petOf = {{'f', 1001}, {'e', 1002}, {'t', 1003}, {'w', 1004},
                                     {'l', 1005}, {'d', 1006}, {'-', 0}};
  // Only the mix counts, not the order: "etetet" is three and three. One gap or odd pet loses the
  // bonus, as in "fffff-", and not every even split has one: "lllfff" gives none.
  const std::pair<std::string, const char*> cases[] = {
      {"fwetld", "full"},   {"ffffff", "6f"},     {"fffff-", "none"}, {"etetet", "3e3t"}, {"lllfff", "none"},
      {"eewwll", "2e2w2l"}, {"dtfdtf", "2f2t2d"}, {"ffwwee", "none"}, {"fwetff", "none"}, {"------", "none"}};
  for (const auto& [elements, bonus] : cases) {
    std::vector<int> petIds;
    for (const char element : elements) petIds.push_back(petOf.at(element));
    EXPECT_EQ(TeamSummary(petIds).Bonus, bonus) << elements;
  }
}

TEST(TeamBonus, PowerOfATeamOfAbsurdPetsStopsAtTheTop) {
  LoadGameTables();
  UserInfo::UserPets.clear();
  for (const int id : {1001, 1002}) {
    const Shared<UserPet> pet = MakeShared<UserPet>(id, 1);
    // Two pets at the largest int would overflow a plain sum, so the total has to stop at that
    // int.
    pet->PetMod->Damage = INT32_MAX;
    UserInfo::UserPets.push_back(pet);
  }
  EXPECT_EQ(TeamSummary({1001, 1002}).Power, INT32_MAX);
  EXPECT_EQ(UserInfo::GetTotalPow(1, 2), INT32_MAX);
  UserInfo::UserPets.clear();
  // The models were altered above, so the tables are loaded afresh for the tests that follow.
  LoadGameTables();
}

TEST(Tour, LineUp) {
  Game game;
  OpenLobby(game);
  OpenLineUp(game);
  game.TourPicture("line_up");
  TapListedPet(game, 3047);
  // The pet before took the last free place, so this one is turned away with a message.
  TapListedPet(game, 3048);
  EXPECT_EQ(game.LastBubble(), Localised("full_hero_select"));
  game.Wait(4s);

  const std::pair<const char*, const char*> panels[] = {
      {"btnFilter", "panelFilter"}, {"btnChoseGuardian", "panelGuardian"}, {"btnBonus", "panelHelpBonus"}};
  for (const auto& [button, panel] : panels) {
    game.Tap(button);
    game.TourPicture(std::string("line_up_") + panel);
    // One step back closes the panel alone, and the line-up beneath stays for the next button.
    game.Back();
    EXPECT_FALSE(game.IsShown(panel));
  }

  game.Tap("btnBonus");
  game.Tap("itemBonuses#8");
  game.Wait(1s);
  game.TourPicture("line_up_bonus_tooltip");
  EXPECT_TRUE(MainGameController::Instance().tooltipItemController.IsOpen());
  MainGameController::Instance().HideTooltipItem();
  game.Back();

  TapCardIn(game, "Support2");
  JsonMap shared;
  ChatNotices::OnShareTeam = [&](const JsonMap& team, ChatNotices::StateChat, int) { shared = team; };
  game.Tap("btnShare");
  game.TourPicture("line_up_share");
  game.Tap("ShareWorld");
  // The supports are numbered 1 to 4 without a hole, although the card in Support2 was taken out
  // just before.
  EXPECT_EQ(shared.ListKey(), (std::vector<std::string>{"main", "1", "2", "3", "4"}));

  // Taken before the page is turned, because a change of page is written to the saved teams at
  // once.
  const JsonMap before = savedTeams().Clone();
  game.Tap("Page2");
  EXPECT_EQ(savedTeams().GetString("team"), "2");
  game.Tap("btnOkay");
  EXPECT_EQ(game.LastBubble(), Localised("no_main_pet"));
  game.Back();
  EXPECT_FALSE(game.IsShown("btnOkay"));
  // Turning to page 2 had already stored "2". Leaving without a confirmed team puts the choice
  // back to "1" as well as the cards.
  EXPECT_EQ(savedTeams().GetString("team"), "1");
  EXPECT_EQ(savedTeams().Get("1"), before.Get("1")) << "what was not confirmed is dropped";
}

TEST(LineUp, APetThatTheTablesDoNotKnowIsNeitherInTheTeamNorAmongTheCards) {
  Game game;
  const int main = savedTeams().GetDictionary("1").GetInt("main").Value();
  ASSERT_TRUE(GameUtilities::CheckHavePet(main));
  // The player still owns the pet; only its model is gone from the tables, and that alone must be
  // enough for CheckHavePet to deny it.
  std::erase_if(GameStatic::ConfigPetModel, [&](const Shared<PetModel>& pet) { return pet->Id == main; });
  EXPECT_FALSE(GameUtilities::CheckHavePet(main));
  open(game, {});
  // An id of 0 means an empty place.
  EXPECT_EQ(PetIn(game, "Main"), 0);
  for (const Ref<PetSupport>& card : game.Get("PopupLineUp")->GetAllInChildren<PetSupport>()) {
    EXPECT_NE(card->PetId(), main) << "listed";
  }
}

TEST(LineUp, CardsAreDroppedWithinReachOfTheShiftedPlaces) {
  Game game;
  // A low level closes some places, and the cleared settings leave no saved team to fill the
  // others.
  UserInfo::Level = 9;
  UserInfo::Setting.Clear();
  open(game, {});
  EXPECT_FALSE(game.IsShown("btnChoseGuardian"));
  // Tapped pets fill the places in order: 5005 becomes the main pet and 5001 the first support.
  for (const int petId : {5005, 5001}) TapListedPet(game, petId);
  game.TourPicture("line_up_beginner");

  // Half a pixel too far: 50.5 to the side misses, while 50 to the side and 65 up or down is
  // accepted below. Reach is therefore not a circle, as that second point lies about 82 pixels
  // away.
  DragCard(game, "Main", "Support3", {50.5f, 0});
  DragCard(game, "Main", "Support4");
  EXPECT_EQ(PetIn(game, "Main"), 5005) << "out of reach, and then a closed place";
  DragCard(game, "Main", "Support3", {50, 65});
  DragCard(game, "Support1", "Main");
  game.Tap("btnOkay");
  // Only filled places are stored, by their number, and the page keeps its name as text.
  EXPECT_EQ(savedTeams(), parse(R"({"team": "1", "1": {"main": 5001, "3": 5005}})"));
  EXPECT_EQ(UserInfo::PetId, 5001);

  // The team is confirmed while the card is still on its way out.
  const Vec2 card = game.Get("Main")->ScreenPosition();
  // Pressed and released by hand, because TapCardIn waits 0.2 seconds, by which time the card
  // could have left.
  game.Press(card);
  game.Release(card);
  game.Tap("btnOkay");
  EXPECT_EQ(savedTeams().GetDictionary("1"), parse(R"({"3": 5005})"));
}

TEST(LineUp, ElementEventAndDefenceTeamsLeaveTheTeamInUseAlone) {
  Game game;
  // Cloned, so that the last check compares with the team as it was and not with itself.
  const JsonMap firstTeam = savedTeams().GetDictionary("1").Clone();
  JsonMap confirmed;
  const auto keep = [&](const JsonMap& team) { confirmed = team; };

  open(game, {.HandleOkay = keep, .branchFilter = "w"});
  EXPECT_FALSE(game.IsShown("Page1"));
  EXPECT_FALSE(game.Get<PopupLineUp>()->GetTransformPetSupportById(5005));
  TapListedPet(game, 3054);
  game.Tap("btnOkay");
  // An element's team is saved under its own letter, and the handler is not called for it.
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(savedTeams().GetDictionary("w"), parse(R"({"main": 3054})"));

  const PopupLineUp::Request event{
      .HandleOkay = keep, .module = "new_boss_event", .costTicket = 2, .limitStar = 4, .restrictBranch = {"f"}};
  open(game, event);
  EXPECT_EQ(PetIn(game, "Main"), 0);
  TapListedPet(game, 3047);
  game.TourPicture("line_up_event");
  game.Tap("btnOkay");
  EXPECT_EQ(confirmed.GetInt("main"), 3047);
  // Opened a second time with the same request, to show that the event's team was remembered apart
  // from the ordinary one.
  open(game, event);
  EXPECT_EQ(PetIn(game, "Main"), 3047);

  open(game,
       {.HandleOkay = keep, .dataTeamDef = parse(R"({"main": {"pet_id": 5002}, "1": null, "2": {"pet_id": 9}})")});
  game.Tap("btnOkay");
  // The request gave only a pet id. The handler receives the full record, filled in from the
  // player's own pet.
  EXPECT_EQ(confirmed.GetDictionary("main").GetInt("level"), 33);
  // A pet that cannot be found keeps its place in the answer, as null, rather than losing the key.
  EXPECT_TRUE(confirmed.ContainsKey("2") && confirmed.Get("2").IsNull());

  EXPECT_EQ(savedTeams().GetString("team"), "1");
  EXPECT_EQ(savedTeams().GetDictionary("1"), firstTeam);
}

TEST(LineUp, ComesBackFromAPetsUpgradeWithItsNewPower) {
  Game game;
  OpenLobby(game);
  OpenLineUp(game);
  // Read before the upgrade, since the popup shows the new power once it returns.
  const int power = std::stoi(game.TextOf("txtPower"));
  game.Tap("btnOpenUpgrade");
  game.Wait(1s);
  EXPECT_FALSE(game.IsShown("btnOkay"));
  UpgradePetManager::Instance().DoUpgradeLevelPet();
  game.Wait(2s);
  game.Back();
  game.WaitFor("btnOkay");
  // The popup was hidden rather than rebuilt by the player, so it has to refresh the power by
  // itself when it comes back.
  EXPECT_GT(std::stoi(game.TextOf("txtPower")), power);

  game.Back();
  game.Wait(1s);
  EXPECT_TRUE(game.CanTap("buttonStart"));
  // The idle fight has pets again once the line-up is closed.
  EXPECT_GT(game.Get("goBattle")->ChildCount(), 0);
}

TEST(LineUp, CopiesTheTeamToTheArenasDefence) {
  Game game;
  open(game, {.module = "arena"});
  JsonMap copied;
  PopupLineUp::OnCopyTeam = [&](const JsonMap& team) { copied = team; };
  // An empty answer counts as success, so the copy goes through without a real arena defence on
  // the server.
  game.Network().Replace(UrlConstant::SET_LINE_UP_DEFEND_ARENA, JsonMap::New());
  game.Tap("btnCopyTeam");
  game.Settle();
  EXPECT_EQ(copied.GetDictionary("main").GetInt("avatar_id"), UserInfo::AvatarId);
  EXPECT_EQ(copied.GetDictionary("guardian").GetInt("guardian_id"), 1);
  // The power sent is the very text on the screen, so the two cannot drift apart.
  EXPECT_EQ(game.Requests().Last(UrlConstant::SET_LINE_UP_DEFEND_ARENA).GetString("power_point"),
            game.TextOf("txtPower"));
}

TEST(LineUp, TheTutorialDictatesTheOrderOfPets) {
  Game game;
  UserInfo::Setting.Clear();
  open(game, {});
  TutorialState::FIRST_PET = 5005;
  TutorialState::SECOND_PET = 5001;
  // Set after the popup is open and empty; from here on the tutorial decides which pet may be
  // tapped.
  TutorialState::SetStep(1500);
  // 5001 comes too early and is ignored, then 5005 becomes the main pet. The tap, drag, confirm
  // and close that follow must all do nothing, which leaves the place filled and the settings
  // empty.
  for (const int petId : {5001, 5005}) TapListedPet(game, petId);
  TapCardIn(game, "Main");
  DragCard(game, "Main", "Support1");
  game.Tap("btnOkay");
  game.Tap("btnClose");
  EXPECT_EQ(PetIn(game, "Main"), 5005);
  EXPECT_EQ(PetIn(game, "Support1"), 0);
  EXPECT_FALSE(savedTeams());
}

TEST(Tour, LineUpOfThreeTeams) {
  Game game;
  ClubWarController::MAX_TURN_ATTACK = 3;
  // The cached team 1 holds 5005, which the server's team 2 below also holds. The server's team is
  // locked, so the cached one has to give the pet up.
  GameUtilities::SaveDataPref("local_team_club_war",
                              R"({"line_up_1": {"main": {"pet_id": 5001}, "1": {"pet_id": 5005}}})", true);
  const auto held = RealtimeObject::FromJsonText(
      R"({"line_up_1": {}, "line_up_2": {"main": {"pet_id": 5005}, "guardian": {"guardian_id": 1}}, "line_up_3": {}})");
  std::vector<std::string> startedKeys;
  const auto onStart = [&](const RealtimeObject& team, int) { startedKeys = team.GetKeys(); };
  PopupController::Instance().ShowLineUpTeam3(onStart, held, {{"turn_1", 3}, {"turn_2", 2}, {"turn_3", 0}}, 5);
  game.WaitFor("Team1/Start");
  game.Frames(3);
  EXPECT_EQ(PetIn(game, "Team1/Main"), 5001);
  EXPECT_EQ(PetIn(game, "Team1/Support1"), 0) << "that pet is in the locked team";

  for (const int petId : {3047, 3048}) TapListedPet(game, petId);
  game.TourPicture("line_up_three_teams");
  // Neither way works with a locked team: no card may be dropped into it, dragged out of it or
  // tapped away.
  DragCard(game, "Team1/Support1", "Team2/Support1");
  DragCard(game, "Team2/Main", "Team1/Support3");
  TapCardIn(game, "Team2/Main");
  EXPECT_EQ(PetIn(game, "Team2/Main"), 5005);
  EXPECT_EQ(PetIn(game, "Team2/Support1"), 0);
  // Team 3 is open, so the same card that team 2 refused moves there and leaves team 1.
  DragCard(game, "Team1/Support1", "Team3/Main");
  EXPECT_EQ(PetIn(game, "Team3/Main"), 3047);

  game.Tap("Team1/Start");
  EXPECT_EQ(game.AlertText(), Localised("confirm_attack_club_war"));
  game.ConfirmAlert();
  // 3048 stays in the second support place and 3047 has moved to team 3, so only "main" and "2"
  // are sent, with no keys for the empty places.
  EXPECT_EQ(startedKeys, (std::vector<std::string>{"main", "2"}));
  // Starts without a question, unlike team 1.
  game.Tap("Team2/Start");
  EXPECT_EQ(startedKeys, (std::vector<std::string>{"main", "guardian"}));
  // The cache is written even for team 3, which was never started.
  const JsonMap cache = parse(GameUtilities::GetStringPref("local_team_club_war", "", true));
  EXPECT_EQ(cache.GetDictionary("line_up_3").GetDictionary("main").GetInt("pet_id"), 3047);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The cash shop reached from the tickets' question of a stage's line-up takes the campaign's place: closing it goes
// to the town, with the campaign and its back bar gone rather than left under it.
TEST(LineUp, TheCashShopOfItsTicketQuestionLeavesNoCampaignUnderTheTown) {
  Game game;
  OpenLobby(game);
  OpenLineUp(game);
  game.Tap("InfoUser/transParent/BattleTicket/Plus");
  game.WaitFor("PopupAlertBuy/Frame/btnClose");
  game.Tap("InfoUser/transParent/Gem/Plus");
  game.WaitFor("CashShopLayout");
  // The shop has to finish opening before the back key, or the key could reach a screen still on
  // its way out.
  game.Settle();
  game.Back();
  game.Settle();
  game.Wait(1s);
  // The town's own button has to be tappable, not just visible, which a campaign left on top would
  // prevent.
  EXPECT_TRUE(game.CanTap("Campaign/Button"));
  EXPECT_FALSE(game.IsShown("BossCampaignController/BackComponent/Row/btnBack"));
  game.Back();
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("quit_game")) << "the back key still had a screen under the town";
}

}  // namespace
}  // namespace vorn
