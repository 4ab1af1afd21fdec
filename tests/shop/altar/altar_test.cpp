/*
 * Plays the altar, where pet and guardian pieces are put into slots and decayed, through a
 * simulated game whose taps, frames and requests a test controls. openAltar walks there from the
 * home screen; the other helpers then find an item by key and id, or read a slot by its index.
 * Different items fill the slots in the order of their first tap, so the order of taps decides
 * what an index means. The player's state is static: a test notes a figure before it acts and
 * compares it afterwards, then holds the stock against the server's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "engine/scene/camera.h"
#include "engine/scene/input.h"
#include "shop/altar/altar_controller.h"
#include "tests/support/game.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

// Several buttons share the name btnGo, so the right one is told by the localised text under its
// parent. The loop stops at the first match, before the tap's change of screen can matter to the
// rest of the list.
Ref<AltarController> openAltar(Game& game) {
  game.Tap("CreationTower/Button");
  for (const Ref<Node>& button : game.FindAll("btnGo")) {
    if (game.TextOf(button->Parent()).find(Localised("altar")) == std::string::npos) continue;
    game.Tap(button);
    break;
  }
  game.WaitFor("AltarController/btnDecay");
  game.Settle();
  return game.Get<AltarController>();
}

// Both parts are needed: the key tells pet pieces from guardian pieces, and dataItem is keyed by
// the id as text. The result is null when nothing matches, which the tour asserts against before
// it taps.
Ref<GeneralItem> listed(const Ref<AltarController>& altar, const char* key, int id) {
  for (const Ref<GeneralItem>& item : altar->ListedItems()) {
    if (item->itemKey == key && item->dataItem.ContainsKey(std::to_string(id))) return item;
  }
  return nullptr;
}

// An index without an item reads as 0, so a test can compare counts without asking first whether
// the slot is filled.
int64_t slotCount(const Ref<AltarController>& altar, int index) {
  const Ref<GeneralItem> slot = altar->SlotItem(index);
  return slot ? slot->Quantity : 0;
}

// The release reuses the point of the press, whatever the list does meanwhile. The two frames
// after it let the release take effect before the caller reads quantities or the acceleration.
void hold(Game& game, const Ref<GeneralItem>& item, int frames) {
  const Vec2 at = game.ReachablePoint(item->GetNode()).value();
  game.Press(at);
  game.Frames(frames);
  game.Release(at);
  game.Frames(2);
}

TEST(Altar, KeepsToTheMiddleOfASquarerScreen) {
  // The size must be in the environment while Game is built, and it is taken out again at once so
  // that later tests in this process get their usual screen.
  setenv("VORN_SCREEN", "1300x975", 1);
  Game game;
  unsetenv("VORN_SCREEN");
  openAltar(game);
  for (const char* half : {"AltarController/Left", "AltarController/Right"}) {
    const Rect rect = game.Get(half)->ScreenRect();
    // The y axis points up, so the gap above is the screen's height less the panel's top. On a
    // height of 975, a panel from 75 to 875 leaves 100 above and 75 below, a difference of 25.
    const float above = Screen::Height() - rect.Max().y;
    EXPECT_LT(std::abs(above - rect.Min().y), 100 * Screen::CanvasScale()) << half << " hangs at one edge";
  }
}

TEST(Tour, Altar) {
  Game game;
  const Ref<AltarController> altar = openAltar(game);
  ASSERT_TRUE(listed(altar, "piece", 5005));
  ASSERT_TRUE(listed(altar, "piece_guardian", 2));
  EXPECT_EQ(altar->ListedItems().back()->itemKey, "piece_guardian") << "guardians after pets";

  // Three of 120 pieces move into slot 0 and leave 117. The preview of +30 and +6 comes to 10 soul
  // gems and 2 elixir for each of them.
  for (int tap = 0; tap < 3; ++tap) game.Tap(listed(altar, "piece", 5005));
  EXPECT_EQ(slotCount(altar, 0), 3);
  EXPECT_EQ(listed(altar, "piece", 5005)->Quantity, 117);
  EXPECT_EQ(game.TextOf("txtSoulGem"), "5000 +30");
  EXPECT_EQ(game.TextOf("txtElixir"), "2000 +6");

  game.Tap(listed(altar, "piece_guardian", 2));
  EXPECT_EQ(altar->SlotItem(1)->itemKey, "piece_guardian") << "a guardian goes to a slot of its own";
  const Ref<GeneralItem> held = listed(altar, "piece", 3050);
  // The count is read before the hold because the same item is drained by it. Slots 0 and 1 are
  // taken by now, so these pieces land in slot 2.
  const int64_t pieces = held->Quantity;
  hold(game, held, 60);
  EXPECT_EQ(held->Quantity, 0);
  EXPECT_EQ(slotCount(altar, 2), pieces) << "a hold speeds up, but never takes more than there is";
  EXPECT_EQ(altar->Acceleration(), 1);

  // A tap on a slot gives back one piece, not the stack: 3 becomes 2 and the list goes from 117 to
  // 118.
  game.Tap(altar->SlotItem(0));
  EXPECT_EQ(slotCount(altar, 0), 2);
  EXPECT_EQ(listed(altar, "piece", 5005)->Quantity, 118);

  // The filter hides items and leaves them in the list, so the loop asks whether each pet piece is
  // active. A second tap on the same button lifts the filter.
  game.Tap("btnFire");
  for (const Ref<GeneralItem>& item : altar->ListedItems()) {
    const bool fire = item->itemKey == "piece"
                          ? GameUtilities::GetUserPetById(std::stoi(item->dataItem.FirstKey()))->PetMod->Branch == "f"
                          : false;
    if (item->itemKey == "piece") EXPECT_EQ(item->ActiveSelf(), fire) << item->dataItem.ToJson();
  }
  game.TourPicture("altar");
  game.Tap("btnFire");
  EXPECT_TRUE(listed(altar, "piece", 5001)->ActiveSelf());

  const int gemSoul = UserInfo::GemSoul.Value();
  game.Tap("btnDecay");
  // Five frames are enough for the lock to be on but too few for the decay to end, which is when a
  // close has to be ignored.
  game.Frames(5);
  EXPECT_TRUE(altar->IsDecayLocked());
  game.Tap("AltarController/btnClose");
  EXPECT_TRUE(altar->ActiveSelf()) << "the altar stays open until the first fairy has arrived";
  game.WaitUntil([&] { return !altar->IsDecayLocked(); }, 10s);
  EXPECT_GT(UserInfo::GemSoul, gemSoul);
  // 118 is the 120 at the start less the two still slotted at the decay; the third piece was taken
  // back.
  EXPECT_EQ(GameUtilities::GetUserPetById(5005)->Piece(), 118);
  game.ExpectStockMatchesServer();
  EXPECT_EQ(game.Requests().Last(UrlConstant::DECAY_PIECE).GetString("piece_guardian"), "{\"2\":1}");

  game.Tap("AltarController/btnClose");
  EXPECT_FALSE(router().altarController.IsOpen());
  EXPECT_TRUE(game.CanTap("CreationTower/Button"));
}

TEST(Altar, ARefusedOfferKeepsTheSlotsAndTheLockGoes) {
  Game game;
  const Ref<AltarController> altar = openAltar(game);
  game.Tap("btnDecay");
  EXPECT_EQ(game.Requests().Count(UrlConstant::DECAY_PIECE), 0) << "nothing is slotted";

  game.Tap(listed(altar, "piece", 5001));
  // The refusal is set up before the tap that sends the offer. Afterwards the slot still holds its
  // piece and the lock is off, so the player could offer again.
  game.Network().Refuse(UrlConstant::DECAY_PIECE);
  game.Tap("btnDecay");
  game.Settle();
  EXPECT_FALSE(altar->IsDecayLocked());
  EXPECT_EQ(slotCount(altar, 0), 1);
  game.ExpectStockMatchesServer();
}

TEST(Altar, TheDecaySaysThatItDoesNothingWhileNoPieceIsSlottedOrAnOfferIsUnderWay) {
  Game game;
  const Ref<AltarController> altar = openAltar(game);
  const Ref<Node> decay = game.Get("btnDecay");
  // WhyTapInert gives a reason while a tap would do nothing. The reason must come and go with the
  // state: there with no piece, gone with one, there again during the offer and after it.
  EXPECT_NE(Input::WhyTapInert(*decay), "");
  game.Tap(decay);
  EXPECT_EQ(game.Requests().Count(UrlConstant::DECAY_PIECE), 0);

  game.Tap(listed(altar, "piece", 5001));
  EXPECT_EQ(Input::WhyTapInert(*decay), "");
  game.Tap(decay);
  game.Frames(2);
  EXPECT_EQ(game.Requests().Count(UrlConstant::DECAY_PIECE), 1);
  ASSERT_TRUE(altar->IsDecayLocked());
  EXPECT_NE(Input::WhyTapInert(*decay), "") << "one offer at a time";
  game.WaitUntil([&] { return !altar->IsDecayLocked(); }, 10s);
  EXPECT_NE(Input::WhyTapInert(*decay), "") << "the decayed pieces have left their slots";
}

TEST(Altar, SlotsIgnoreTapsWhileTheOfferIsUnderWay) {
  Game game;
  const Ref<AltarController> altar = openAltar(game);
  game.Tap(listed(altar, "piece", 5001));
  game.Tap(listed(altar, "piece", 5001));
  const Ref<GeneralItem> slot = altar->SlotItem(0);
  game.Tap("btnDecay");
  game.Settle();
  ASSERT_TRUE(altar->IsDecayLocked());
  game.Tap(slot);
  game.Tap(listed(altar, "piece", 5001));
  // 78 is the 80 held less the two slotted before the offer; neither the tap on the slot nor the
  // one on the list has changed it.
  EXPECT_EQ(listed(altar, "piece", 5001)->Quantity, 78) << "the dissolving pieces stay, and no more go in";
  game.WaitUntil([&] { return !altar->IsDecayLocked(); }, 10s);
  game.ExpectStockMatchesServer();
}

TEST(Altar, ALowLevelIsTurnedAway) {
  Game game;
  UserInfo::Level = 1;
  // The altar is asked for directly, without the tower's button, so the level check in ShowAltar
  // itself is met. Level 1 is below the 9 named in the message, and the controller is never made.
  router().ShowAltar();
  game.Frames(3);
  EXPECT_EQ(game.LastBubble(), Localised("require_level", 9));
  EXPECT_FALSE(router().altarController);
}

}  // namespace
}  // namespace vorn
