/*
 * Shows gifts, floating rewards and level-ups in a running game and checks when the player's
 * holdings change, how often the close actions run and when the popups go. Holdings are compared
 * with readings taken before the popup is raised, since some popups add the gift and some only
 * show it. The last test needs no game: it claims level gifts from the sandbox server directly.
 */
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/home_state.h"
#include "core/player/user_info.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/game.h"
#include "tests/support/network/sandbox_caller.h"
#include "ui/popup_controller.h"
#include "ui/popups/level_up.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

/// Twelve items, the gems last.
JsonMap largeGift() {
  // Five plain counts, four stones, two kinds of piece and one equip make the twelve.
  return {{"gold", 12'000},
          {"stones", JsonMap{{"f", 30}, {"w", 20}, {"t", 10}, {"evo", 5}}},
          {"piece", JsonMap{{"5009", 100}, {"2007", 4}}},
          {"equip", JsonMap{{"103", 1}}},
          {"elixir", 15},
          {"battle_ticket", 3},
          {"gem_soul", 8},
          {"gem", 50}};
}

TEST(Tour, GiftPopup) {
  Game game;
  const int64_t gems = UserInfo::Gem.Value();
  int closes = 0;
  // Its place is taken, so its close action must not run, yet its gem is given: 1 + 50 makes the
  // 51 below.
  PopupController::Instance().ShowPopupGiftEvent("Replaced", {{"gem", 1}}, [] { FAIL(); });
  PopupController::Instance().ShowPopupGiftEvent("Gift code", largeGift(), [&] { ++closes; });
  game.Wait(1s);
  EXPECT_EQ(game.FindAll("PopupGiftEvent").size(), 1u);
  EXPECT_EQ(game.Get("transGiftContainer")->ChildCount(), 12);
  EXPECT_EQ(UserInfo::Gem, gems + 51);
  game.TourPicture("gift_popup");
  game.Tap("btnConfirm");
  EXPECT_EQ(closes, 1);
}

TEST(Tour, GiftChest) {
  Game game;
  const int64_t gems = UserInfo::Gem.Value();
  int closes = 0;
  PopupController::Instance().ShowPopupGiftEventVer2(
      "Top rank", largeGift(), [&] { ++closes; }, 1000, "test");
  game.Wait(0.6s);
  EXPECT_EQ(UserInfo::Gem, gems + 50) << "an item without a slot is given too";
  EXPECT_FALSE(game.IsShown("btnConfirm"));
  game.TourPicture("gift_chest_closed");

  game.WaitFor("btnConfirm");
  game.Wait(0.3s);
  EXPECT_TRUE(HomeState::OnShowRating) << "the pieces make a whole top-grade pet";
  game.TourPicture("gift_chest_open");
  game.Tap("btnConfirm");
  EXPECT_EQ(closes, 1);
  // Opening and closing the chest gives nothing more, as the gift was added while it was still
  // closed.
  EXPECT_EQ(UserInfo::Gem, gems + 50);
}

TEST(Tour, FloatingRewards) {
  Game game;
  // With isAddGift false the gift is only shown, and the holdings stay as they are.
  GiftManager::Instance().ShowGiftReceive({{"gem", 50}}, "test", "", /*isAddGift=*/false);
  game.Wait(0.6s);
  EXPECT_EQ(game.TextOf("textName"), "x50  Gems");
  game.TourPicture("floating_reward");
  game.Wait(1s);
  EXPECT_FALSE(game.IsShown("PopupGift"));

  PopupController::Instance().ShowVipPoint(60);
  game.Wait(0.5s);
  game.TourPicture("vip_points");
}

TEST(GiftPopups, RewardsLeaveASmallFormsButtonAndEachOtherClearOnceTheFirstRises) {
  Game game;
  game.Tap("UserAvatar");
  game.WaitFor("ProfileController/btnClose");
  game.Tap("btnEditName");
  game.Settle();
  const Rect confirm = game.Get("btnConfirmChangeName")->ScreenRect();
  GiftManager::Instance().ShowGiftReceive({{"gold", 2000}, {"gem", 10}}, "test", "", /*isAddGift=*/false);
  // The second has grown in full, and the first has begun to rise.
  game.Wait(1.15s);
  const std::vector<Ref<Node>> popups = game.FindAll("PopupGift");
  ASSERT_EQ(popups.size(), 2u);
  for (const Ref<Node>& popup : popups) {
    EXPECT_TRUE(popup->ScreenRect().Intersection(confirm).Empty()) << game.TextOf(popup->Find("textName"));
  }
  EXPECT_TRUE(popups[0]->ScreenRect().Intersection(popups[1]->ScreenRect()).Empty());
}

TEST(Tour, LevelUp) {
  Game game;
  const int level = UserInfo::Level;
  const int64_t gems = UserInfo::Gem.Value();
  // The server gives level gifts only for levels that its own account has reached, so it needs the
  // experience before the popup claims them.
  game.Sandbox().Grant({{"exp", 15'000}});
  MainGameController::Instance().ShowLevelUp(level, level + 2);
  game.Wait(1s);
  game.TapAt({40, 200});
  game.Wait(1s);
  EXPECT_EQ(game.TextOf("EffectLevelUp/txtLevel"), std::to_string(level + 2));
  EXPECT_GT(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer();
  EXPECT_EQ(game.Services().Analytics().EventsNamed(fmt::format("User_level_{}", level + 1)).size(), 1u);
  game.TourPicture("level_up");

  int closes = 0;
  LevelUp::OnClose = [&] { ++closes; };
  game.TapAt({40, 200});
  EXPECT_FALSE(game.IsShown("EffectLevelUp"));
  // Outwaits the popup's own closing, which must not run OnClose a second time after the tap.
  game.Wait(5s);
  EXPECT_EQ(closes, 1);
}

TEST(LevelUpPopup, ClosesByItselfAlsoWhenThereIsNothingToClaim) {
  Game game;
  MainGameController::Instance().ShowLevelUp(4, 5);
  // No experience was granted, so there is no gift to show; the popup is still up at 5.3 s and
  // gone by 5.9 s.
  game.Wait(5.3s);
  EXPECT_TRUE(game.IsShown("EffectLevelUp"));
  EXPECT_FALSE(game.IsShown("transGiftFeature"));
  game.Wait(0.6s);
  EXPECT_FALSE(game.IsShown("EffectLevelUp"));
  game.ExpectStockMatchesServer();
}

TEST(LevelUpPopup, LeavesTheConnectionAlertWithinReach) {
  Game game;
  // The failure lasts, and the alert that it raises must be open to confirming although the
  // level-up came first.
  game.Network().Fail(UrlConstant::GET_GIFT_LEVEL_UP).Always();
  MainGameController::Instance().ShowLevelUp(4, 5);
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  game.ConfirmAlert();
  game.RunToHome();
  EXPECT_FALSE(game.IsShown("EffectLevelUp"));
}

TEST(LevelGifts, AreGivenOncePerLevel) {
  SandboxProcess sandbox(Account::New);
  SandboxCaller player(sandbox);
  player.LogIn();
  const auto claim = [&] { return player.Signed(UrlConstant::GET_GIFT_LEVEL_UP); };
  EXPECT_NE(claim().GetInt("code"), 1);
  sandbox.Grant({{"exp", 300}});  // to level 3
  // One claim pays for the levels passed together, 200 + 300 = 500 gold, and the next finds
  // nothing left.
  EXPECT_EQ(claim().GetDictionary("data").GetDictionary("gift").GetInt("gold"), 200 + 300);
  EXPECT_NE(claim().GetInt("code"), 1);
}

}  // namespace
}  // namespace vorn
