/*
 * Tests the two ways to a gift in the town: codes typed into a panel, and a chain of timed gifts
 * behind a widget. A code goes from the input field to the server; success opens a popup and adds
 * gems, while a refusal shows the server's message and holds further tries for ten seconds. A
 * timed gift counts down to a moment set on the account, is claimed with a tap, and stores the end
 * time of the next in the preferences.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/ui/text_input.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

void openGiftCode(Game& game) {
  game.Tap("LeftUI/GiftCode");
  game.WaitFor("GiftCodeController/btnConfirm");
}

// Empties the field first, so that nothing from an earlier try is left beside the new code.
void typeCode(Game& game, const std::string& code) {
  game.Get("inputFieldGiftCode")->Get<TextInput>()->SetText("");
  game.Type("inputFieldGiftCode", code);
}

void sendCode(Game& game, const std::string& code) {
  typeCode(game, code);
  game.Tap("GiftCodeController/btnConfirm");
  game.Settle();
}

TEST(Tour, GiftCode) {
  Game game;
  openGiftCode(game);
  game.Type("inputFieldGiftCode", "VORNPETS");
  game.TourPicture("gift_code");

  // Taken before the confirm, because the reward is checked as a difference of 100.
  const int64_t gems = UserInfo::Gem.Value();
  game.Tap("GiftCodeController/btnConfirm");
  game.Settle();
  game.WaitFor("PopupGiftEvent/btnConfirm");
  EXPECT_TRUE(game.Sees("Welcome to Vorn"));
  game.TourPicture("gift_code_redeemed");
  game.Tap("PopupGiftEvent/btnConfirm");
  EXPECT_EQ(UserInfo::Gem, gems + 100);
  EXPECT_EQ(game.TextOf("inputFieldGiftCode"), "") << "the input is emptied";
  game.ExpectStockMatchesServer();

  sendCode(game, "PAWSUP");
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_CODE), 2) << "a redeemed code lifts the wait";
  game.Tap("PopupGiftEvent/btnConfirm");
  game.ExpectStockMatchesServer();

  game.Back();
  EXPECT_FALSE(game.IsShown("GiftCodeController/btnConfirm"));
}

TEST(GiftCode, RefusedCodeShowsTheServersMessageAndHoldsTheNextTry) {
  Game game;
  openGiftCode(game);
  const int64_t gems = UserInfo::Gem.Value();
  typeCode(game, "NOPE");
  game.Tap("GiftCodeController/btnConfirm");
  // Read right after the tap and before Settle, which can let time pass. The ten-second wait is
  // measured from the sending.
  const int64_t sentAt = GameStatic::SERVER_TIME;
  game.Settle();
  EXPECT_EQ(game.LastBubble(), "That gift code does not exist");

  // Four of the ten seconds are gone, which leaves the 6 that the bubble names. The comparison is
  // for equality, so the steps before it must not run past the fourth second.
  game.WaitUntil([&] { return GameStatic::SERVER_TIME == sentAt + 4; });
  typeCode(game, "VORNPETS");
  game.Tap("GiftCodeController/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_CODE), 1) << "nothing is sent while the wait holds";
  EXPECT_EQ(game.LastBubble(), "Please wait 6 s before trying another code");

  // The wait has run out exactly now, and the same code that was held back goes through.
  game.WaitUntil([&] { return GameStatic::SERVER_TIME == sentAt + 10; });
  sendCode(game, "VORNPETS");
  game.WaitFor("PopupGiftEvent/btnConfirm");
  game.Tap("PopupGiftEvent/btnConfirm");

  // Sent straight after a success, which starts no wait, so the bubble comes from the server's
  // refusal and not from the hold.
  sendCode(game, "VORNPETS");
  EXPECT_EQ(game.LastBubble(), "You have already used this gift code");
  EXPECT_EQ(UserInfo::Gem, gems + 100) << "a code counts once per account";
  game.ExpectStockMatchesServer();
  game.Tap("GiftCodeController/btnClose");
  EXPECT_FALSE(game.IsShown("GiftCodeController/btnConfirm"));
}

/// A player whose next timed gift is that one of the chain, ready at that offset from the start of the clock.
std::function<void(Game&)> nextTimedGift(int index, double readyAfter) {
  // Captures by value, because the returned function outlives this call and its arguments.
  return [=](Game& game) {
    // Changes two fields of the existing gift_time entry and leaves the rest of it alone. With
    // index 0 and 60, the chain's first gift falls due one minute after the clock starts.
    game.Sandbox().PatchAccount([=](const JsonMap& account) {
      account.GetDictionary("features")
          .GetDictionary("gift_time")
          .Set("next", index)
          .Set("ready_at", static_cast<int64_t>(Driver::kStartUtc + readyAfter));
    });
  };
}

TEST(Tour, GiftTime) {
  Game game(Account::Veteran, nextTimedGift(0, 60));
  game.WaitFor("btnGift");
  EXPECT_TRUE(game.IsShown("btnGift/boxTimeRemain"));
  EXPECT_FALSE(game.IsShown("btnGift/transNotify"));
  game.TourPicture("gift_time_waiting");

  // Before its time the gift answers with a bubble on the client alone; the request count stays at
  // 0.
  game.Tap("btnGift");
  EXPECT_EQ(game.LastBubble(), "Your gift is not ready yet");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_TIME), 0);

  // The gift is due 60 seconds after the start, so a limit of 70 leaves some slack.
  game.WaitUntil([&] { return game.IsShown("btnGift/transNotify"); }, 70s, "the gift to be ready");
  EXPECT_FALSE(game.IsShown("btnGift/boxTimeRemain"));
  game.TourPicture("gift_time_ready");
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnGift");
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 2000);
  EXPECT_TRUE(game.IsShown("btnGift/boxTimeRemain")) << "the next gift counts down";
  const JsonMap stored =
      GameExtension::TryToDictionary(GameUtilities::GetStringPref(PrefsConstant::DATA_GIFT_TIME, "", true));
  // The stored value is a moment on the server's clock and not a remaining duration: the second
  // gift comes 900 seconds after this claim.
  EXPECT_EQ(stored.GetLong("end_time"), GameStatic::SERVER_TIME + 900);
  game.ExpectStockMatchesServer();
}

TEST(GiftTime, AGiftThatFellDueWhileAwayIsReadyAndTheLastRemovesTheWidget) {
  // Index 2 is the end of the chain, and an offset of 0 means that the gift is already due when
  // the game starts.
  Game game(Account::Veteran, nextTimedGift(2, 0));
  game.WaitFor("btnGift");
  EXPECT_TRUE(game.IsShown("btnGift/transNotify")) << "ready at once";
  game.Tap("btnGift");
  game.Settle();
  game.Frames(3);
  EXPECT_FALSE(game.IsShown("btnGift"));
  // With no gift left there is no end time to keep, so the preference must be empty.
  EXPECT_EQ(GameUtilities::GetStringPref(PrefsConstant::DATA_GIFT_TIME, "", true), "");
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
