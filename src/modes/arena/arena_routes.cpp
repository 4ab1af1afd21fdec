// The router's operations that open the arena menu, the arena against stored teams and the elo milestones.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "engine/base/log.h"
#include "modes/arena/arena_challenge_controller.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_menu.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

MainGameController& game() { return MainGameController::Instance(); }

/// The rank icons come once per run.
std::vector<std::string> withRankIcons(std::vector<std::string> bundles) {
  // The list is taken by value and extended, so {"arena"} comes back as {"arena", "icon_rank"} on
  // a first opening and unchanged once IconRank is filled.
  if (GameStatic::IconRank.empty()) bundles.push_back("icon_rank");
  return bundles;
}

// Fills and shows the lobby from an answer that has already been accepted. The handlers for
// closing and completion are hung before OpenScreen, so that they are in place when the screen
// fires its events.
void openStoredTeamArena(const JsonMap& data) {
  ArenaController::OnClose += Bind(&game(), &MainGameController::ShowHome);
  ArenaController::OnComplete += Bind(&game(), &MainGameController::HideHome);
  ArenaController::OnComplete += Bind(&game(), &MainGameController::HideHandFocusHome);
  PopupController::Instance().DestroyAllBubble();
  const ScreenSource source{.bundles = withRankIcons({"arena"}),
                            .templateName = "ArenaController",
                            .onLoaded = GameUtilities::InitResourceIconRank};
  // No close step is given here, unlike the live arena's registration, which names QuitArenaPVP in
  // order to drop a connection.
  ScreenRegistry::Register(game().arenaController, {.counted = false});
  // The data is copied into the callback, which may outlive this call. The menu is hidden after
  // InitData, so it does not go before the lobby has its contents.
  OpenScreen(game().arenaController, source, [data](ArenaController& lobby, bool) {
    lobby.InitData(data);
    game().HideArenaMenu();
  });
}

// Stores the player's elo and tickets first and opens the lobby afterwards, so the screen finds
// the new values in UserInfo. An answer whose code is not 1 changes nothing and opens nothing.
void onGetInfoArenaComplete(const std::string& result) {
  Log::Debug("onGetInfoArenaComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap info = data.GetDictionary("info");
  UserInfo::ArenaElo = info.GetInt("elo").Value();
  // The home keeps its own copy of the points under "arena_pve", which has to follow ArenaElo.
  UserInfo::CachePointHome["arena_pve"] = info.GetInt("elo").Value();
  SetHolding(UserInfo::ArenaTicket, ReadCount(info, "ticket_arena"), "ticket_arena");
  // A first opening waits for the lobby's background.
  if (game().arenaController) return openStoredTeamArena(data);
  // The callback ignores the sprite it is given and goes straight on to the lobby. It also carries
  // the wait hold, which therefore lasts until the callback is released.
  game().StartRoutine(AssetURLHelper::LoadMap(
      ArenaController::BACKGROUND, [data, overlay = WaitHold::Join()](Sprite) { openStoredTeamArena(data); }));
}

void onShowArenaMenuComplete() { PopupController::Instance().DestroyAllBubble(); }

}  // namespace

// The player's info goes at once, but the home is hidden from the open callback, so it stays in
// view while the menu's bundle is still loading.
void MainGameController::ShowArenaMenu() {
  HideInfoUser();
  ArenaMenu::OnComplete += onShowArenaMenuComplete;
  ScreenRegistry::Register(arenaMenu, {.counted = false});
  OpenScreen(arenaMenu, {{"arena"}, "ArenaMenu"}, [this](ArenaMenu& menu, bool) {
    HideHome();
    menu.Show();
  });
}

// Below the required level no request is sent. Past the gate, nothing opens here either: the lobby
// is opened by onGetInfoArenaComplete, and just for an answer with code 1.
void MainGameController::ShowArenaPVE() {
  if (!PassesLevelGate("arena_pve")) return;
  ServiceHelper::Instance().Waited().GetInfoArena(onGetInfoArenaComplete);
}

// Needs no answer from the server before opening, unlike ShowArenaPVE; the screen is opened
// directly and OnShow is called once it is there.
void MainGameController::ShowArenaChallengePvE() {
  ArenaChallengeController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  OpenScreen(ArenaChallenge, {{"arena_challenge"}, "ArenaChallengeLayout"},
             [](ArenaChallengeController& screen, bool) { screen.OnShow(); });
}

// Follows the same steps as the challenge against stored teams, but with a controller, completion
// event and bundle of its own, so a handler added to one is not heard by the other.
void MainGameController::ShowArenaChallengePvP() {
  ArenaChallengePvpController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  OpenScreen(ArenaChallengePvp, {{"arena_challenge_pvp"}, "ArenaChallengePvpLayout"},
             [](ArenaChallengePvpController& screen, bool) { screen.OnShow(); });
}

// The first two screens can be opened by name through the lambdas given. The challenge screens
// have no such route and are listed with the arena and the control that lead to them, for example
// ArenaPVE and then "ArenaController/Tools/btnProgress"; renaming those nodes means changing the
// paths here.
SCREEN_ROUTE(ArenaMenu, ArenaMenu, [] { MainGameController::Instance().ShowArenaMenu(); })
SCREEN_NO_PLAYER_OPENS(ArenaMenu,
                       "no control or flow opens the arena chooser: the town's arena button lists the arenas")
SCREEN_ROUTE(ArenaPVE, ArenaController, [] { MainGameController::Instance().ShowArenaPVE(); })

SCREEN_WITHOUT_ROUTE(ArenaChallengeController, "the challenge button of the arena against stored teams",
                     {"ArenaPVE", {"ArenaController/Tools/btnProgress"}})
SCREEN_WITHOUT_ROUTE(ArenaChallengePvpController, "the challenge button of the live arena",
                     {"ArenaPVP", {"ArenaPVPController/Content/Player/imgProgressFrame"}})

}  // namespace vorn
