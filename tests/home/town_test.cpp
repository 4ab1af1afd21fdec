/*
 * Checks the town screen from its arrival requests to its event icons, buildings, gates and unlock
 * hints, by playing it in a sandboxed game. Network answers are replaced or refused before the
 * town first loads, while clocks, levels and tutorial steps are written straight into static
 * state. Rebuilding the scene separates what the town caches from what it asks for again, which
 * the request counts then show. Several tests rely on time passing in the game, so their waits are
 * matched to the countdowns that they set.
 */
#include "app/home_notices.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "engine/assets/scenes.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/tower/tower_controller.h"
#include "tests/home/home_fixture.h"

namespace vorn {
namespace {

using Dot = Enums::RedDotNotify;

// Sets the level by way of experience, since the level is worked out from it: level 6 takes entry
// 5, the points at which it begins. A failed ASSERT leaves only this helper, not the test that
// called it.
void setLevel(int level) {
  UserInfo::Exp = GameStatic::ConfigLevel.at(level - 1);
  Town()->ShowLevelInHome();
  ASSERT_EQ(UserInfo::Level, level);
}

// Loads the town's scene again and returns once a new town has taken the place of the old. While
// the scene loads, Town() may be null or still the old one, so both are ruled out. The last wait
// gives the new town time to send the requests that the callers count.
void rebuildTown(Game& game) {
  const Ref<HomeController> old = Town();
  Scenes::LoadAsync("HomeScene");
  game.WaitUntil([&] { return Town() && Town() != old; });
  game.Wait(2s);
}

bool isWaiting() { return LoadingController::Instance().CheckWating(); }

TEST(Tour, Town) {
  Game game;
  game.Wait(1s);
  game.TourPicture("home");

  game.Tap("Arena/Button");
  game.WaitFor("arena_pve");
  game.TourPicture("home_gate_arena");
  game.Back();
  game.Tap("VongQuay/Button");
  game.Settle();
  game.TourPicture("home_gate_wheels");
  game.Tap("CanvasPopupModule/btnClose");

  // The schedule brings up only the icons that it names. Those with a countdown, the newbie
  // mission and the chat line have their own calls below.
  Router().ProcessAllEvent(Schedule({"decor_xmas", "christmas", "gift_code", "p8", "turn_fame", "roll_dice", "yolo",
                                     "slot_machine", "chess_master", "newbie_rollup", "p10"}));
  HomeNotices::ShowNewbieMissionButton();
  Town()->InitTimePromotionNewServer(90'000);
  Town()->InitTimeCustomizableBundle(7'200);
  Town()->InitTimeSecretShopping(1'800);
  Town()->ShowLastChat("Mai", "Anyone up for the world boss?");
  game.Tap("ButtonExpand");
  game.Wait(3s);
  game.TourPicture("home_events");

  // An empty schedule takes the events away again, and the second tap on ButtonExpand folds the
  // icons that the first one opened, so the next pictures show a plain town.
  Router().ProcessAllEvent(Schedule({}));
  setLevel(6);
  game.Tap("ButtonExpand");
  Town()->OnShowWheelPanel();
  game.Back();
  Town()->ShowGUIUnlockModule("tower");
  game.TourPicture("home_unlock");
  // The hand from the unlock picture is put away first, or it would be in the picture of the
  // gate's cards too.
  Town()->CallHideHandFocus();
  Town()->onClickSpaceGate();
  game.TourPicture("home_gate_cards");
}

/// The three icons that count down are named as their neighbours are, and their countdown stands on the icon's foot,
/// just above the name and clear of it.
TEST(Town, TimedIconsShowTheirNameAndTheirCountdown) {
  Game game;
  Town()->InitTimePromotionNewServer(90'000);
  Town()->InitTimeCustomizableBundle(7'200);
  Town()->InitTimeSecretShopping(1'800);
  // The boxes are measured on the screen, so the new icons first get two frames to be laid out.
  game.Frames(2);
  // The neighbour is an icon without a countdown, which serves as the measure for how far below
  // its tile a name hangs.
  const struct {
    const char* icon;
    const char* name;
    const char* neighbour;
  } icons[] = {{"ButtonPromotionNewServer", "home_new_server", "ButtonSevenDay"},
               {"ButtonCustomizableBundle", "home_bundle", "ButtonYolo"},
               {"ButtonSecretShopping", "home_secret_shop", "ButtonYolo"}};
  for (const auto& [icon, name, neighbour] : icons) {
    const Ref<Node> button = game.Get(icon);
    const Ref<Node> label = button->Find("Text");
    const Ref<Node> time = button->Find("TimeBox");
    ASSERT_TRUE(label && label->ActiveInTree()) << icon << " has no name";
    EXPECT_EQ(game.TextOf(label), Localised(name));
    EXPECT_NE(game.TextOf(time), "") << icon;
    const Rect tile = button->ScreenRect(), nameBox = label->ScreenRect(), timeBox = time->ScreenRect();
    EXPECT_TRUE(nameBox.Intersection(timeBox).Empty()) << icon << "'s countdown covers its name";
    EXPECT_FALSE(tile.Intersection(timeBox).Empty()) << icon << "'s countdown leaves its icon";
    // Screen y grows upwards and a rect's y is its lower edge. A name from 100 to 120 therefore
    // needs a countdown that starts at 119 or higher, one pixel being left for rounding.
    EXPECT_GE(timeBox.y, nameBox.y + nameBox.height - 1) << icon << "'s countdown is not above its name";
    // Both sides measure from the tile's lower edge to the name's, so icons in different places
    // can be compared.
    EXPECT_FLOAT_EQ(nameBox.y - tile.y,
                    game.Get(neighbour)->Find("Text")->ScreenRect().y - game.Get(neighbour)->ScreenRect().y)
        << icon << "'s name hangs otherwise than " << neighbour << "'s";
  }
}

/// Where the letters of an icon's name are drawn, on the screen.
Rect inkOf(const Ref<Node>& label) {
  // The ink bounds count from the corner of the label's box, so the box's offset is added before
  // the matrix takes them to the screen. The box itself is often wider than its letters, and two
  // boxes may overlap where the words stay apart.
  const Rect box = label->LocalRect();
  const Rect ink = label->Get<Text>()->CurrentLayout().InkBounds();
  return label->ScreenMatrix().Bounds({box.x + ink.x, box.y + ink.y, ink.width, ink.height});
}

/// Every icon of the town's event rows has a name, and no two names run into each other, the pets' icons among them.
TEST(Town, EventIconsAreNamedAndTheirNamesKeepApart) {
  Game game;
  Router().ProcessAllEvent(Schedule({"p8", "p10", "newbie_rollup"}));
  Town()->InitTimePromotionNewServer(90'000);
  Town()->InitTimeCustomizableBundle(7'200);
  Town()->InitTimeSecretShopping(1'800);
  // These icons are not part of the schedule above and are switched on one by one, so that the
  // rows are as full as possible.
  Town()->ShowButtonComeback(true);
  Town()->ShowButtonSuperHeroes(1);
  Town()->ShowButtonLethalHeroes(1);
  Town()->ShowButtonNewPetEvent(1);
  game.Frames(2);
  for (const char* row :
       {"EventLeft", "EventLeft2", "RightUI/Top/Scroll View/Viewport/Container", "EventMain", "EventMain/Image"}) {
    std::vector<std::pair<std::string, Rect>> names;
    for (const Ref<Node>& icon : game.Get(row)->Children()) {
      // Hidden icons and children that are no buttons need no name, and the expand button is the
      // one shown button that goes without.
      if (!icon->ActiveInTree() || !icon->Get<Button>() || icon->Name() == "ButtonExpand") continue;
      const Ref<Node> label = icon->Find("Text");
      ASSERT_TRUE(label && label->ActiveInTree() && !game.TextOf(label).empty()) << icon->Name() << " has no name";
      names.emplace_back(icon->Name(), inkOf(label));
      // The icon's own pictures are drawn in tree order, so none after the name may lie over it.
      bool afterName = false;
      // The flag is raised only after a graphic has been checked, so the label is not compared
      // with itself, but every picture after it is.
      for (const Ref<Graphic>& graphic : icon->GetAllInChildren<Graphic>()) {
        const Ref<Node> node = graphic->GetNode();
        if (afterName) {
          EXPECT_TRUE(node->ScreenRect().Intersection(label->ScreenRect()).Empty())
              << node->Name() << " is drawn over " << icon->Name() << "'s name";
        }
        afterName = afterName || node == label;
      }
    }
    // Names are compared with the one before them in child order, so the loop starts at 1 and a
    // row with a single name has nothing to compare.
    for (size_t i = 1; i < names.size(); ++i) {
      EXPECT_TRUE(names[i - 1].second.Intersection(names[i].second).Empty())
          << names[i - 1].first << "'s name runs into " << names[i].first << "'s";
    }
  }
}

// Campaign/Button serves as the probe: while a screen lies over the town it can't be tapped, and a
// single press of Back has to make it reachable again. That also leaves the town ready for the
// next button in the list.
TEST(Town, EveryButtonLeavesItUsableAndBackAsksToQuit) {
  Game game;
  for (const char* button : {"Tower/Button",    "Guild/Button",
                             "Miner/Button",    "MysteryLand/Button",
                             "Tree/Button",     "UserAvatar",
                             "Setting",         "Inbox",
                             "BtnCheckin",      "VipIconTitle",
                             "Quest/Button",    "Achievement/Button",
                             "Club/Button",     "Shop/Button",
                             "Bag/Button",      "Gold/Plus",
                             "Gem/Plus",        "BlackSmith/Button",
                             "Summon/Button",   "Campaign/Button",
                             "PetHouse/Button", "ExchangePetLegend/Button"}) {
    SCOPED_TRACE(button);
    game.Tap(button);
    game.Wait(4s);
    EXPECT_NE(game.LastBubble(), Localised("not_available_yet"));
    EXPECT_FALSE(game.CanTap("Campaign/Button")) << "something opens over the town";
    game.Back();
    game.WaitFor("Campaign/Button", 8s);
  }
  // This building opens a popup module rather than a screen, so it stands outside the loop. The
  // first Back closes only the popup, and it takes a second to be asked about quitting.
  game.Tap("CreationTower/Button");
  game.Back();
  EXPECT_FALSE(game.IsShown("CanvasPopupModule"));
  game.Back();
  EXPECT_EQ(game.AlertText(), Localised("quit_game"));
}

/// The extra event icons fold away with Escape before it asks to quit, and a screen that one of them opened takes the
/// key before the icons do.
TEST(Town, EscapeFoldsTheExtraEventIconsFirst) {
  Game game;
  game.Tap("ButtonExpand");
  ASSERT_TRUE(game.CanTap("ButtonShopGem"));
  game.Back();
  EXPECT_FALSE(game.IsShown("ButtonShopGem"));
  EXPECT_EQ(game.AlertText(), "") << "Escape asks to quit over the open icons";

  game.Tap("ButtonExpand");
  game.Tap("ButtonShopGem");
  game.Settle();
  // If the gem shop were not in front, the next Back would fold the icons and the checks below
  // would prove nothing.
  ASSERT_FALSE(game.CanTap("ButtonExpand")) << "the gem shop has not opened";
  game.Back();
  game.WaitFor("Campaign/Button", 8s);
  // The icons are still unfolded after the shop has closed, so the key was used up by the shop
  // alone and the next press is theirs.
  EXPECT_TRUE(game.CanTap("ButtonShopGem")) << "the key went to the icons behind the gem shop";
  game.Back();
  EXPECT_FALSE(game.IsShown("ButtonShopGem"));

  // Folded by a tap, they leave the key to the town.
  game.Tap("ButtonExpand");
  game.Tap("ButtonExpand");
  game.Back();
  EXPECT_EQ(game.AlertText(), Localised("quit_game"));
}

TEST(Town, WorksWithEveryArrivalRequestRefused) {
  // The refusals are set up in the early callback, because the town sends these requests as it
  // arrives and a later refusal would miss them.
  Game game(Account::Veteran, [](Game& early) {
    for (const char* path :
         {"event/all", "inbox/list", "user/items", "guardian/notify", "summon/info", "rollup/info/v2", "user/explore",
          "event/info/buy/gold", "event/info/newbie/rollup", "event/layout/event", "arena/accumulate/elo",
          "arena/pvp/accumulate/elo", UrlConstant::GET_DATA_ACHIEVEMENT}) {
      early.Network().Refuse(path);
    }
  });
  // With every answer refused, a building still opens and Back still closes it.
  game.Tap("CreationTower/Button");
  game.Back();

  // A refused check-in answer is not kept for the day.
  EXPECT_FALSE(game.IsShown("BtnCheckin"));
  rebuildTown(game);
  EXPECT_TRUE(game.IsShown("BtnCheckin"));
  rebuildTown(game);
  // The refused request and the one from the first rebuild make 2. The second rebuild adds none,
  // because by then a good answer is kept.
  EXPECT_EQ(game.Requests().Count("rollup/info/v2"), 2);
}

TEST(Town, BuildingsUnlockAtTheirLevelAndGuardsHoldPresses) {
  Game game;
  // One level short of the 9 that the creation tower needs, so its frame names that level and a
  // tap opens nothing, while the arena already shows its name.
  setLevel(8);
  EXPECT_EQ(game.TextOf("CreationTower/Frame"), Localised("unlock_at_level", 9));
  game.Tap("CreationTower/Button");
  EXPECT_FALSE(game.IsShown("CanvasPopupModule"));
  EXPECT_EQ(game.TextOf("Arena/Frame"), Localised("arena"));

  // Two guards can hold a press, and each is tried alone: first a tutorial step, then, with the
  // step back at -1, a callback that still waits for the town to load.
  TutorialState::STEP_TUTORIAL = 1600;
  game.Tap("VongQuay/Button");
  EXPECT_FALSE(game.IsShown("CanvasPopupModule"));
  TutorialState::STEP_TUTORIAL = -1;
  Router().AddEventLoadSceneHomeComplete([] {});
  game.Tap("VongQuay/Button");
  EXPECT_FALSE(game.IsShown("CanvasPopupModule"));
  Router().ClearEventLoadSceneHomeComplete();
  // With both guards gone the same tap opens the popup, which shows that the guards held the
  // earlier presses and not the button.
  game.Tap("VongQuay/Button");
  EXPECT_TRUE(game.IsShown("CanvasPopupModule"));
}

TEST(Town, ABuildingCanBeLiftedAboveAMask) {
  Game game;
  const Ref<Node> mask = Node::Create("MaskHome", Town()->HomeLayout());
  const Ref<Canvas> canvas = mask->Add<Canvas>();
  canvas->SetMode(CanvasMode::Camera);
  canvas->SetCamera(Town()->HomeCamera());
  canvas->SetSortingLayer("Home");
  canvas->SetSortingOrder(200);
  // The image gives the mask something for a tap to land on; without it the buildings behind would
  // still be reachable.
  mask->Add<Image>();
  Town()->SetScrollHomePosition(-100);
  for (const Ref<Node>& target : {Town()->TransformSummon(), Town()->TransformCampaign(), Town()->TransformTower(),
                                  Town()->TransformPetHouse(), Town()->TransformQuestDaily()}) {
    SCOPED_TRACE(target->Path());
    // The building has to be covered before it is lifted, or the hit below would not show that the
    // lift did anything.
    EXPECT_FALSE(game.CanTap(target));
    const Ref<Canvas> lift = target->Add<Canvas>();
    lift->SetSortingLayer("Home");
    // One above the mask's 200 on the same sorting layer is enough to bring the building in front.
    lift->SetSortingOrder(201);
    game.Frames();
    const Ref<Node> hit = Input::HitTest(GameUtilities::WorldToScreenPoint(Camera::Main(), target->Position()));
    // The hit may land on a child of the building, so being inside it is what counts.
    EXPECT_TRUE(hit && hit->IsInside(target)) << (hit ? hit->Path() : "nothing");
    // Taking the canvas off puts this building back under the mask, so the next one is lifted
    // alone.
    lift->RemoveComponent();
  }
}

TEST(Town, ARebuiltTownShowsCachedDotsWithoutAskingAgain) {
  Game game(Account::Veteran, [](Game& early) {
    early.Network().Replace("inbox/list", JsonMap{{"inbox", JsonList{JsonMap{{"is_read", 0}}}}});
    // This wait of 20 and the total_time of 14'380 below are chosen so that neither sign shows at
    // first and both have come due after the 20 seconds that the town is hidden further down.
    const JsonMap wait{{"turn_free", 20}};
    early.Network().Replace("summon/info", JsonMap{{"summon_1", wait}, {"summon_2", wait}, {"summon_3", wait}});
    early.Network().Replace("user/explore", JsonMap{{"total_time", 14'380}});
    // The land war's dot is worked out afresh on every town: with no land it stays off.
    early.Network().Replace("land/info", JsonMap{{"land", JsonList::New()}}).Always();
  });
  EXPECT_TRUE(game.IsShown("Inbox/Notify"));
  EXPECT_EQ(UserInfo::GoldWheel, 30);
  // Read before the rebuild, so that the new town's text can be compared with the old one's.
  const std::string readyPets = game.TextOf("PetHouse/Notify");
  // Both dots are raised by hand. The guild's has to outlive the rebuild, while the land war's is
  // worked out again from the empty list of land and goes out.
  HomeController::DispatchNotify(Dot::Guild, true, true);
  HomeController::DispatchNotify(Dot::LandWar, true, false);
  // The shop's dot and the prize rush come from the live-event schedule, for which a rebuilt town does not ask.
  Router().ProcessAllEvent(Schedule({"market_black", "prizes_rush"}));
  game.Settle();
  // The name of the sprite tells whether the rebuilt icon got its event's picture back and not
  // just any picture.
  const std::string prizeRushPicture = game.Get("ButtonPrizeRush/Icon")->Get<Image>()->GetSprite().Name();

  rebuildTown(game);
  for (const char* shown : {"Guild/Notify", "Inbox/Notify", "Shop/Notify", "ButtonPrizeRush"}) {
    EXPECT_TRUE(game.IsShown(shown)) << shown;
  }
  EXPECT_EQ(game.Get("ButtonPrizeRush/Icon")->Get<Image>()->GetSprite().Name(), prizeRushPicture);
  EXPECT_FALSE(game.IsShown("Miner/Notify"));
  EXPECT_EQ(game.TextOf("PetHouse/Notify"), readyPets);
  for (const char* path :
       {"inbox/list", "user/items", "summon/info", "user/explore", "event/info/buy/gold", "event/prizes/rush"}) {
    // A count of 1 is the first town's own request, so the rebuilt one has drawn these dots from
    // what was kept.
    EXPECT_EQ(game.Requests().Count(path), 1) << path;
  }

  // The countdowns catch up on the time for which the town was hidden.
  EXPECT_FALSE(game.IsShown("Summon/Notify"));
  EXPECT_FALSE(game.IsShown("ImgGoldHead"));
  // Hiding the town for the whole 20 seconds means that nothing on it can have counted them one by
  // one; the elapsed time has to be made up for when it is shown.
  Router().HideHome();
  game.Wait(20s);
  Router().ShowHome();
  game.Wait(2s);
  EXPECT_TRUE(game.IsShown("Summon/Notify"));
  EXPECT_TRUE(game.IsShown("ImgGoldHead"));
}

TEST(Town, LastChatIsLiteralAndCutByCharacter) {
  Game game;
  std::string message;
  // Each of these letters takes several bytes in UTF-8, so a limit that counted bytes would cut
  // the text early or in the middle of a letter.
  for (int i = 0; i < 30; ++i) message += "ế";
  Town()->ShowLastChat("<size=90>A", message);
  // Thirty letters are still shown whole, and the tag in the sender's name stays plain text
  // instead of changing the size.
  EXPECT_EQ(game.TextOf("LastChat"), "[<size=90>A] " + message);
  // The thirty-first character is one too many: it is dropped and three dots take its place.
  Town()->ShowLastChat("B", message + "!");
  EXPECT_EQ(game.TextOf("LastChat"), "[B] " + message + "...");
  game.Wait(10.1s);
  EXPECT_FALSE(game.IsShown("LastChat"));
}

TEST(Gates, RefusedAnswersLeaveNoOverlayAndNoLatePopup) {
  Game game;
  for (const char* path : {"worldboss/info", "acient/v2/info"}) {
    // A treasure answer that was kept from before would spare the request, so it is cleared and
    // each round meets its refusal.
    UserInfo::CurrentDataInfoAcientTreasure = {};
    game.Network().Refuse(path);
    game.Tap("MysteryLand/Button");
    game.Settle();
    EXPECT_FALSE(isWaiting()) << path;
    EXPECT_NE(game.LastBubble(), Localised("not_available_yet")) << path;
  }

  game.Network().Refuse(UrlConstant::VIEW_USER_PROFILE);
  game.Tap("Arena/Button");
  game.Settle();
  EXPECT_FALSE(isWaiting());
  // The points that the arena popup needs turn up after its request was refused. Nothing may still
  // be waiting for them, or the popup would open over the town long after the tap.
  UserInfo::CachePointHome = {{"arena_pve", 1200}, {"arena_pvp", 900}};
  game.Frames(5);
  EXPECT_FALSE(game.IsShown("CanvasPopupModule"));
}

TEST(Gates, AClosedArenaCountsDownAndThenOpens) {
  Game game;
  // The season begins in 5 seconds and ends in 500, so the wait of 6 seconds below lands just
  // inside it.
  GameStatic::START_TIME_ARENA_SKILL = GameStatic::NOW_TIME_ARENA_SKILL + 5;
  GameStatic::END_TIME_ARENA_SKILL = GameStatic::NOW_TIME_ARENA_SKILL + 500;
  game.Tap("Arena/Button");
  game.Tap("arena_skill");
  // The last digit is left open, because a second may already have gone by since the clock was
  // set.
  EXPECT_TRUE(game.TextOf("arena_skill/txtRequire").starts_with(Localised("open_in", "00:00:0")));
  game.Wait(6s);
  EXPECT_TRUE(game.IsShown("arena_skill/transNotify"));
  game.Tap("arena_skill");
  // Once the season runs, the tap leads on into the arena and the popup closes behind it.
  EXPECT_FALSE(game.IsShown("CanvasPopupModule"));
}

// The game starts on a Tuesday at nine, and the skill arena and the guild war are fought at the weekend.
TEST(Gates, TheSeasonClocksComeWithTheChatLogin) {
  Game game;
  game.WaitUntil([] { return GameStatic::START_TIME_ARENA_SKILL > 0; }, 30s, "the season clocks");
  // From Tuesday at nine to midnight before Saturday is 4 * 24 - 9 = 87 hours, or 313'200 seconds.
  const int64_t saturday = static_cast<int64_t>(Driver::kStartUtc) + (4 * 24 - 9) * 3600;
  EXPECT_EQ(GameStatic::START_TIME_ARENA_SKILL, saturday);
  EXPECT_EQ(GameStatic::START_TIME_CLUB_WAR, saturday);
  EXPECT_GE(GameStatic::CURRENT_SEASON_CLUB_WAR, 1);
  EXPECT_LE(GameStatic::START_TIME_HELL_GATE, GameStatic::NOW_TIME_HELL_GATE);
  EXPECT_LT(GameStatic::NOW_TIME_HELL_GATE, GameStatic::END_TIME_HELL_GATE);
  // The arena's clock and the server's have to move together, since countdowns are taken from the
  // one while the other tells the time.
  EXPECT_EQ(GameStatic::NOW_TIME_ARENA_SKILL, GameStatic::SERVER_TIME);

  game.Tap("Arena/Button");
  game.WaitFor("arena_skill");
  // Of the 87 hours some seconds have passed by now, so the countdown reads 86:59 and the seconds
  // are left open.
  EXPECT_TRUE(game.TextOf("arena_skill/txtRequire").starts_with(Localised("open_in", "86:59:")));
}

// A season's clock may lie further off than an int's seconds reach: the town's countdown to it, which takes the place
// of the one that the login started, then runs from the longest time that it can hold, rather than from a negative time
// that ends at once or is not started.
TEST(Gates, ASeasonClockFarOffKeepsItsCountdown) {
  // An int ends at 2'147'483'647. Cut down to 32 bits, this number would become -1'294'967'296, a
  // countdown that is over before it starts.
  constexpr int64_t kFarOff = 3'000'000'000;
  Game game;
  // The login writes these clocks, so it has to be over before the cases set their own, or it
  // would overwrite them.
  game.WaitUntil([] { return GameStatic::START_TIME_ARENA_SKILL > 0; }, 30s, "the season clocks");
  struct Case {
    const char* what;
    void (*set)();
    void (HomeController::*check)();
  };
  // The first case is inside its season and counts to the end, the second is before it and counts
  // to the start, so both directions of the countdown are covered.
  const Case cases[] = {{"the skill arena in its season",
                         [] {
                           GameStatic::START_TIME_ARENA_SKILL = GameStatic::NOW_TIME_ARENA_SKILL;
                           GameStatic::END_TIME_ARENA_SKILL = GameStatic::NOW_TIME_ARENA_SKILL + kFarOff;
                         },
                         &HomeController::CheckTimerArenaSkill},
                        {"the guild war before its season",
                         [] { GameStatic::START_TIME_CLUB_WAR = GameStatic::NOW_TIME_CLUB_WAR + kFarOff; },
                         &HomeController::CheckShowBannerClubWarInHome}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted while the login's timer still runs. The check replaces that timer with its own, so
    // the number must be the same afterwards; one fewer means that the new countdown ended at once
    // or never began.
    const size_t timers = game.FindAll("Timer").size();
    c.set();
    (*Town().*c.check)();
    game.Wait(3s);
    EXPECT_EQ(game.FindAll("Timer").size(), timers);
  }
}

TEST(Gates, WheelCoinsAreBoughtAtTheServersPrice) {
  Game game;
  game.Tap("VongQuay/Button");
  game.Settle();
  // Read only after the popup has settled, so that the difference below is the price of the coin
  // alone.
  const int gems = UserInfo::Gem.Value();
  game.Tap("gold_wheel/btnClickPlus");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_EQ(game.TextOf("gold_wheel/txtQuantity"), "31");
  game.ExpectStockMatchesServer({"gold_coin"});
}

TEST(Unlocks, TheHandLeadsToTheHighestNewFeatureButWaitsForTheTutorial) {
  Game game;
  // Level 8 brings nothing new after level 7, so no hand appears.
  Router().showModuleUnlock(7, 8);
  EXPECT_FALSE(game.IsShown("CanvasHand"));

  Router().HideHome();
  // During a tutorial step the unlock is only remembered: the town stays hidden, and the hand
  // appears when the town is next shown with the step back at -1.
  TutorialState::STEP_TUTORIAL = 4400;
  Router().showModuleUnlock(4, 6);
  EXPECT_FALSE(Town()->IsShowHome());
  TutorialState::STEP_TUTORIAL = -1;
  Router().ShowHome();
  game.Frames();
  // The handle's centre has to lie on the building, so that the tap on the hand is meant for the
  // tower.
  EXPECT_TRUE(game.Get("Tower/Button")->ScreenRect().Contains(game.Get("ModuleClickHandle")->ScreenPosition()));
  EXPECT_FALSE(TowerController::OnComplete.Empty());
  game.Tap("ModuleClickHandle");
  EXPECT_FALSE(game.IsShown("CanvasHand"));

  Router().HideHome();
  // Without a tutorial the call itself brings the hidden town back; no ShowHome is needed here.
  Router().showModuleUnlock(9, 12);
  game.Frames();
  EXPECT_TRUE(game.Get("Guild/Button")->ScreenRect().Contains(game.Get("ModuleClickHandle")->ScreenPosition()));
  // The remembered unlock has been used up, so showing the town again will not bring back an old
  // hand.
  EXPECT_TRUE(HomeController::OnShowHomeComplete.Empty());
}

}  // namespace
}  // namespace vorn
