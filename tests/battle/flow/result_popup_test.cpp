/*
 * These tests open the result of a battle directly through `PopupController`, with a hand-made
 * outcome, so no battle has to be played. They follow what the popup hands back: the order of its
 * callbacks, its answer to the back key and the shortcuts it offers. The popups are shared by the
 * whole game, so a test that shows several results does so one after another on the same
 * controller.
 */
#include <gmock/gmock.h>

#include "battle/screen/end_game_result.h"
#include "core/player/user_info.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Shows a won quick pass with its gifts, then watches the video for the bonus. The vector keeps
// the order of the callbacks: the bonus has to be paid before the result reports that it is done.
TEST(Tour, ResultOfAQuickPassWithItsVideoBonus) {
  Game game;
  PopupController& popups = PopupController::Instance();
  const int64_t goldBefore = UserInfo::Gold.Value();
  std::vector<std::string> calls;
  const JsonMap pieces = JsonMap::New();
  // Eleven kinds of pieces and the gold make twelve rewards, more than the ten gift items that the
  // popup is expected to show.
  for (int pet = 2001; pet <= 2011; ++pet) pieces.Set(std::to_string(pet), 1);
  const RealtimeObject result{
      {"team_win", "A"},
      {"customdata", RealtimeObject{{"layerMain", "LayerUI"}, {"layer", "Effect UI"}, {"maskBg", 0.9f}}}};

  UserInfo::PetId = 5001;
  popups.ShowGiftRewardEndGame({{"gold", 10}}, {{"piece", pieces}}, "", "tower", [&] { calls.push_back("bonus"); });
  popups.ShowResultEndGame(
      nullptr, result, [&] { calls.push_back("done"); }, {}, 0.3f);
  game.Wait(3.5s);
  game.TourPicture("battle_quick_pass");
  EXPECT_EQ(UserInfo::Gold, goldBefore + 10);
  EXPECT_EQ(game.FindAll("arrGiftItems").size(), 10u);
  EXPECT_TRUE(game.IsShown("petStage"));

  game.Tap("btnAds");
  game.WaitUntil([&] { return !popups.CheckIsShowEndGame(); }, 60s);
  EXPECT_THAT(calls, testing::ElementsAre("bonus", "done"));
}

// The back key confirms even while `btnOkay` is not shown. Once the result is hidden, the same key
// must leave the count at 1.
TEST(ResultPopup, TheBackKeyConfirmsItOnlyWhileItIsOpen) {
  Game game;
  PopupController& popups = PopupController::Instance();
  int confirmed = 0;
  const auto show = [&] {
    popups.ShowResultEndGame(
        nullptr, {{"team_win", "B"}}, [&] { ++confirmed; }, {}, 0.3f);
    game.Wait(1s);
  };
  show();
  EXPECT_FALSE(game.IsShown("btnOkay"));
  game.Back();
  EXPECT_EQ(confirmed, 1);

  show();
  popups.HideResultEndGame();
  game.Back();
  EXPECT_EQ(confirmed, 1);
}

// Tries both sides of each limit: node 2 of map 1 and floor 5 have no shortcuts, node 3 and floor
// 6 have them.
TEST(ResultPopup, ShortcutsAreBarredForTheFirstStagesAndFloors) {
  Game game;
  PopupController& popups = PopupController::Instance();
  const std::pair<RealtimeObject, bool> kCases[] = {{{{"map_id", 1}, {"node", 2}}, false},
                                                    {{{"map_id", 1}, {"node", 3}}, true},
                                                    {{{"floor", 5}}, false},
                                                    {{{"floor", 6}}, true}};
  for (const auto& [end, hasShortcuts] : kCases) {
    popups.ShowResultEndGame(nullptr, {{"team_win", "B"}, {"data_end_game", end}}, {}, {}, 0.3f);
    popups.ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {});
    game.Wait(1s);
    EXPECT_EQ(game.CanTap("btnEquip"), hasShortcuts) << end.ToJson();
  }
}

}  // namespace
}  // namespace vorn
