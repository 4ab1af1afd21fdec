// The router's operations that fetch the arenas' ladders and wait for them.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "modes/arena/arena_challenge_helper.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"

namespace vorn {
namespace {

void onGetInfoArenaChallengeComplete(const std::string& result) {
  Log::Debug("onGetInfoArenaChallengeComplete {}", result);
  ArenaChallengeHelper.InitChallenge(GameUtilities::ParseStringToDictionary(result).GetDictionary("data"));
}

void onGetInfoArenaChallengePvpComplete(const std::string& result) {
  Log::Debug("onGetInfoArenaChallengePvpComplete {}", result);
  ArenaChallengePvpHelper.InitChallenge(GameUtilities::ParseStringToDictionary(result).GetDictionary("data"));
}

/// The town waits behind the overlay until the ladder has come, and then behind the lobby's own request.
Routine iEnumGetDataPVP(WaitHold overlay) {
  while (ArenaChallengePvpHelper.ListChallengeData.Empty() && ArenaChallengePvpHelper.IsLoading) co_await Seconds(1);
  if (!ArenaChallengePvpHelper.ListChallengeData.Empty()) OpenLiveArenaLobby();
}

}  // namespace

void MainGameController::GetDataArenaChallenge() {
  ArenaChallengeHelper.IsLoading = true;
  ServiceHelper::Instance().OnGetDataArenaChallenge(onGetInfoArenaChallengeComplete);
}

void MainGameController::GetDataArenaChallengePvp() {
  ArenaChallengePvpHelper.IsLoading = true;
  ServiceHelper::Instance().OnGetDataArenaChallengePvp(onGetInfoArenaChallengePvpComplete);
}

void MainGameController::ShowArenaPVP() {
  if (!PassesLevelGate("arena_pvp")) return;
  WaitHold overlay = WaitHold::Show();
  // A refused answer left the ladder empty: ask again rather than wait for the next visit to the town.
  if (ArenaChallengePvpHelper.ListChallengeData.Empty() && !ArenaChallengePvpHelper.IsLoading) {
    GetDataArenaChallengePvp();
  }
  StartRoutine(iEnumGetDataPVP(std::move(overlay)));
}

SCREEN_ROUTE(ArenaPVP, ArenaPVPController, [] { MainGameController::Instance().ShowArenaPVP(); })
SCREEN_LOBBY(ArenaPVP, GameMainArenaPVP,
             {"ArenaPVPController/Content/Start/btnStart", "PopupLineUp/Window/Panel/Body/Actions/btnOkay"})

}  // namespace vorn
