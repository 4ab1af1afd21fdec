// The router's operations for the live arena's lobby.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "engine/base/log.h"
#include "modes/arena/arena_challenge_helper.h"
#include "modes/arena/arena_pvp_controller.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

MainGameController& game() { return MainGameController::Instance(); }

void openLobby(const JsonMap& data) {
  // HideHome is hung on the completion event before OpenScreen runs, so the handler is already in
  // place whenever the lobby reports that it is up.
  ArenaPVPController::OnComplete += Bind(&game(), &MainGameController::HideHome);
  PopupController::Instance().DestroyAllBubble();
  std::vector<std::string> bundles{"arena"};
  // While IconRank is empty the list becomes "arena" plus "icon_rank"; once it is filled, later
  // openings ask for "arena" alone.
  if (GameStatic::IconRank.empty()) bundles.push_back("icon_rank");
  const ScreenSource source{
      .bundles = bundles, .templateName = "ArenaPVPController", .onLoaded = GameUtilities::InitResourceIconRank};
  // Closing goes through QuitArenaPVP because a plain hide would leave the lobby's connection
  // open.
  ScreenRegistry::Register(game().arenaPVPController,
                           {.close = RouterStep(&MainGameController::QuitArenaPVP), .counted = false});
  // The callback holds its own copy of the data, since it may run after this function has returned
  // and the reference is no longer good.
  OpenScreen(game().arenaPVPController, source, [data](ArenaPVPController& lobby, bool) {
    lobby.InitData(data);
    game().HideArenaMenu();
    game().HideInfoUser();
  });
}

void onGetInfoArenaPVPComplete(const std::string& result) {
  Log::Debug("onGetInfoArenaPVPComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A code other than 1 ends the matter here: no elo or ticket count changes and no lobby opens.
  if (answer.GetInt("code") != 1) return;
  // The value -1 means that the battle count has not been read yet. This second request runs
  // beside the opening, which does not wait for it, and a refused answer leaves -1 in place so
  // that the next opening asks again.
  if (GameStatic::ARENA_PVP_COUNT_GAME == -1) {
    ServiceHelper::Instance().GetArenaStatus([](const std::string& status) {
      const JsonMap reply = GameUtilities::ParseStringToDictionary(status);
      if (reply.GetInt("code") != 1) return;
      const JsonMap data = reply.GetDictionary("data");
      SetHolding(UserInfo::ArenaTicket, ReadCount(data.GetDictionary("pve"), "ticket_arena"), "ticket_arena");
      GameStatic::ARENA_PVP_COUNT_GAME = data.GetDictionary("pvp").GetInt("battle").Value();
      GameStatic::ARENA_PVP_MAX_GAME = data.GetDictionary("pvp").GetInt("max_battle").Value();
    });
  }
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap info = data.GetDictionary("info");
  // The elo is written twice, here and in the home's cached points under "arena_pvp"; a change to
  // one must reach the other.
  UserInfo::ArenaEloPVP = info.GetInt("elo_pvp").Value();
  UserInfo::CachePointHome["arena_pvp"] = info.GetInt("elo_pvp").Value();
  SetHolding(UserInfo::ArenaTicketPVP, ReadCount(info, "ticket_arena_pvp"), "ticket_arena_pvp");
  if (game().arenaPVPController) return openLobby(data);
  // The hold is taken now and stored in the callback, so it lasts as long as the callback does and
  // not merely until this function returns.
  game().StartRoutine(AssetURLHelper::LoadMap(ArenaPVPController::BACKGROUND,
                                              [data, overlay = WaitHold::Join()](Sprite) { openLobby(data); }));
}

}  // namespace

void OpenLiveArenaLobby() { ServiceHelper::Instance().Waited().GetInfoArenaPVP(onGetInfoArenaPVPComplete); }

// With allArena the whole screen is hidden through its handle; without it the screen stays and the
// controller's own HideArena decides what goes.
void MainGameController::HideArenaPVP(bool allArena) {
  if (!arenaPVPController) return;
  if (allArena) return arenaPVPController.Hide();
  arenaPVPController->HideArena();
}

// Does nothing before the lobby exists. The controller is still used after Hide, so hiding must
// leave the handle valid.
void MainGameController::QuitArenaPVP() {
  if (!arenaPVPController) return;
  arenaPVPController.Hide();
  arenaPVPController->DisConnectSmartfox();
}

}  // namespace vorn
