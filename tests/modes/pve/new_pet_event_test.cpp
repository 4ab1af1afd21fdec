/*
 * Plays the new-pet event in its lobby: a node's fight and gift, the purchase of a ticket, the
 * locked node, and the link that leads to another event. Edits of the event's answer are
 * registered while the game is being set up, before the lobby first asks for it. Opening the lobby
 * also saves a team, so a fight can start from the line-up without choosing pets. Which link is
 * followed depends on the router's DataAllEvent, which the link tests fill before they tap.
 */
#include <gmock/gmock.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "modes/pve/new_pet_event/new_pet_event_controller.h"
#include "rewards/all_event_key.h"
#include "tests/support/battle_player.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

/// Bosses that fall to the first blow, and a team chosen for the event before.
void prepare(Game& game) {
  // Changes the answer on its way to the game, not the sandbox's account.
  game.Network().Edit(UrlConstant::GET_DATA_NEW_PET_EVENT, [](const JsonMap& answer) {
    for (const JsonMap& node : answer.GetDictionary("data").GetList("progress").Maps()) {
      node.Set("hp", 1).Remove("support");
    }
  });
}

void openEvent(Game& game) {
  // Saved before the event opens, so that the line-up finds a team and its btnOkay can be tapped
  // at once.
  GameUtilities::SaveDataPref(PrefsConstant::LINE_UP_NEW_PET_EVENT,
                              JsonMap{{"main", 5005}, {"1", 5001}, {"guardian", 1}}.ToJson(), true);
  MainGameController::Instance().ShowNewPetEvent();
  game.WaitUntil([] { return MainGameController::Instance().NewPetEvent.IsOpen(); }, 8s, "the event");
  game.Settle();
}

TEST(Tour, NewPetEventNodeFoughtAndItsGiftClaimed) {
  Game game(Account::Veteran, prepare);
  EXPECT_TRUE(MainGameController::Instance().CheckEventIsRunning(AllEventKey::NEW_PET_EVENT)) << "its badge reads it";
  openEvent(game);
  game.Wait(0.5s);
  game.TourPicture("new_pet_event");
  EXPECT_EQ(MainGameController::Instance().NewPetEvent->CurrentNode(), 1);
  const int tickets = UserInfo::BattleTicket.Value();

  BattleScreenPlayer player(game);
  game.Tap("Node1/btnBattle");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  player.WaitForBattle();
  ASSERT_TRUE(player.PlayToResult());
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 3);
  const JsonMap report = game.Requests().Last(UrlConstant::END_GAME_NEW_PET_EVENT);
  EXPECT_EQ(report.GetInt("win"), 1);
  EXPECT_FALSE(report.ContainsKey("last_line_up")) << "only the result and the log";
  // Unlike a hunt's fight, this one sends no log for checking beside its report.
  EXPECT_EQ(game.Requests().Count("LogCheckLogic"), 0);
  player.LeaveResult();
  game.WaitUntil([] { return MainGameController::Instance().NewPetEvent.IsOpen(); }, 10s, "the event again");
  game.Settle();

  const int64_t gems = UserInfo::Gem.Value();
  // The refusal holds for one request: the second tap on btnReceive goes through without the rule
  // being cleared.
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_NEW_PET_EVENT);
  game.Tap("Node1/btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems) << "a refused claim changes nothing";
  game.Tap("Node1/btnReceive");
  game.Settle();
  EXPECT_TRUE(game.IsShown("Node1/transReceived"));
  EXPECT_EQ(MainGameController::Instance().NewPetEvent->CurrentNode(), 2);
  game.ExpectStockMatchesServer();
}

TEST(NewPetEvent, TicketsAreBoughtForGemsFromTheLobby) {
  Game game(Account::Veteran, prepare);
  openEvent(game);
  const int tickets = UserInfo::BattleTicket.Value();
  const int64_t gems = UserInfo::Gem.Value();
  game.Tap("btnGetTicket");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets + 1);
  // The price is not fixed here, just that gems were spent; the ticket count is exact.
  EXPECT_LT(UserInfo::Gem, gems);
  EXPECT_EQ(game.TextOf("txtQuantityTicket"), std::to_string(tickets + 1));
  game.ExpectStockMatchesServer();
}

TEST(NewPetEvent, OnlyTheCurrentNodeCanBeFought) {
  Game game(Account::Veteran, prepare);
  openEvent(game);
  game.Tap("Node2/transLock");
  EXPECT_FALSE(game.IsShown("btnOkay"));
  EXPECT_FALSE(game.IsShown("Node2/btnBattle"));
}

/// A game whose new-pet event lists those links, in that order.
std::function<void(Game&)> withLinks(std::vector<std::string> links) {
  // The links are copied into both lambdas, because the inner one runs when the answer arrives,
  // long after this function has returned.
  return [links](Game& game) {
    game.Network().Edit(UrlConstant::GET_DATA_NEW_PET_EVENT, [links](const JsonMap& answer) {
      answer.GetDictionary("data").Set("link_event", JsonList::From(links));
    });
  };
}

TEST(NewPetEvent, ALinkOpensItsRunningEventAndClosesTheLobbyOnceItIsOpen) {
  Game game(Account::Veteran, withLinks({"long_gone", "turn_fame"}));
  MainGameController& router = MainGameController::Instance();
  // Marks turn_fame as running. "long_gone" gets no such entry, so the link has to pass over it
  // although it comes first.
  router.DataAllEvent.Set("turn_fame", JsonMap::New());
  openEvent(game);
  game.Tap("btnGetNow");
  game.WaitUntil([&] { return router.dev2Module->FameWheel.IsOpen(); }, 8s, "the fame wheel");
  game.Settle();
  EXPECT_FALSE(router.NewPetEvent.IsOpen()) << "the first running event of the list is the one linked";
}

TEST(NewPetEvent, ALinkToAMiniGameOpensIt) {
  Game game(Account::Veteran, withLinks({"yolo", "turn_fame"}));
  MainGameController& router = MainGameController::Instance();
  // Both events run here, so the order of the list decides: yolo comes first and the fame wheel
  // must stay closed.
  router.DataAllEvent.Set("yolo", JsonMap::New()).Set("turn_fame", JsonMap::New());
  openEvent(game);
  game.Tap("btnGetNow");
  game.WaitUntil([&] { return router.EventYolo.IsOpen(); }, 8s, "yolo");
  game.Settle();
  EXPECT_FALSE(router.NewPetEvent.IsOpen());
  EXPECT_FALSE(router.dev2Module->FameWheel.IsOpen());
}

}  // namespace
}  // namespace vorn
