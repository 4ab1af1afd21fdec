// The router's operations for the new-pet event: its lobby, which opens once its picture is in, and the way into a
// node's battle.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/battle_launch.h"
#include "boot/asset_url_helper.h"
#include "core/constants/game_constants.h"
#include "core/opponents/data_new_pet_event.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "modes/pve/new_pet_event/game_main_new_pet_event.h"
#include "modes/pve/new_pet_event/new_pet_event_controller.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

MainGameController& game() { return MainGameController::Instance(); }

/// The team without the places whose pet the player does not own, which would have no figure to load.
JsonMap ownedTeam(const JsonMap& team) {
  // A new map is filled instead of taking places out of the given one, because
  // OnHandlePlayNewPetEvent stores that same team in the event's record, which has to keep all its
  // places.
  const JsonMap owned = JsonMap::New();
  for (const auto& [slot, id] : team) {
    // The guardian is kept without a look-up, as its id is not treated as one of the player's
    // pets. With {"main": 12, "guardian": 3} and pet 12 not owned, the result holds just the
    // guardian.
    if (slot == "guardian" || GameUtilities::GetUserPetById(id.ToInt().Value())) owned.Set(slot, id);
  }
  return owned;
}

void showNewPetEvent(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  // The handlers are attached before OpenScreen, so that they are in place when the lobby's Init
  // runs.
  NewPetEventController::OnClose += Bind(&game(), &MainGameController::ShowHome);
  NewPetEventController::OnClose += Bind(&game(), &MainGameController::ShowInfoUserInHome);
  NewPetEventController::OnComplete += Bind(&game(), &MainGameController::HideHome);
  NewPetEventController::OnComplete += Bind(&game(), &MainGameController::HideHandFocusHome);
  ScreenRegistry::Register(game().NewPetEvent, {});
  OpenScreen(game().NewPetEvent, {{"new_pet_event"}, "NewPetEventLayout"},
             [answer](NewPetEventController& lobby, bool) { lobby.Init(answer); });
}

// The lobby waits for its picture, behind the overlay until the picture has come or failed. One that cannot be had
// leaves its place empty.
void loadTextureNewPetEvent(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code ends the opening here, with no picture asked for and no overlay shown.
  if (answer.GetInt("code") != 1) return;
  // The callback owns the hold that WaitHold::Show() returns, so the hold lasts as long as the
  // callback does. The raw answer travels with it, because showNewPetEvent parses the text again
  // once the picture's load has ended.
  game().StartRoutine(AssetURLHelper::LoadTextureEventPNG(
      answer.GetDictionary("data").GetString("name_texture"),
      [result, overlay = WaitHold::Show()](const Sprite&) { showNewPetEvent(result); }));
}

}  // namespace

void MainGameController::ShowNewPetEvent() {
  Log::Debug("ShowNewPetEvent ");
  // GetInfoNewPetEvent sends its request without calling Waited(), so the call has to be made
  // here, ahead of it.
  ServiceHelper::Instance().Waited();
  GetInfoNewPetEvent(loadTextureNewPetEvent);
}

void MainGameController::GetInfoNewPetEvent(Action<const std::string&> callback) {
  // The lambda is mutable because Take() changes the callback it holds, moving it out as it is
  // run.
  ServiceHelper::Instance().OnGetDataNewPetEvent(
      [callback = std::move(callback)](const std::string& result) mutable { callback.Take()(result); });
}

void MainGameController::OnHandlePlayNewPetEvent(const JsonMap& boss, const JsonMap& team) {
  static constexpr BattleMode kNewPetEvent{.launcher = "OnHandlePlayNewPetEvent",
                                           .scene = GameConstants::NEW_PET_EVENT_SCENE,
                                           .loaderKey = "boss",
                                           .loading = Enums::TypeLoading::Boss,
                                           .savesSettings = false};
  // The lambda refers to boss and team by reference, so it must not be kept beyond this call.
  LaunchBattle(kNewPetEvent, [&](BattleLaunch& launch) {
    PopupController::Instance().HideLineUp();
    const Shared<DataNewPetEvent> record = MakeShared<DataNewPetEvent>(boss);
    // The record gets the whole team, while the battle further down gets the team reduced by
    // ownedTeam.
    record->DataTeamUser = team;
    UserInfo::dataNewPetEvent = record;
    // This has to come before AddOwnedPet, which reads UserInfo::PetId. A team with main 12 makes
    // pet 12 the one added there; with main 0 or none, the earlier PetId stays and is added
    // instead.
    if (team.GetInt("main") >= 1) UserInfo::PetId = team.GetInt("main").Value();
    HideNewPetEvent();
    launch.AddTeam(ownedTeam(team));
    launch.AddSupports(record->Support);
    launch.AddGuardian(record->Guardian);
    launch.AddPet(record->BossId);
    launch.AddOwnedPet(UserInfo::PetId);
    launch.background = "NewBossEventBG";
  });
}

void MainGameController::initNewPetEventGamePlay() { CreateBattleScreen<GameMainNewPetEvent>(); }

SCREEN_WITHOUT_ROUTE(GameMainNewPetEvent, "a battle, fought from the new-pet event's lobby")

SCREEN_ROUTE(NewPetEvent, NewPetEventController, [] { MainGameController::Instance().ShowNewPetEvent(); })
SCREEN_LOBBY(NewPetEvent, GameMainNewPetEvent, {"Node1/btnBattle", "PopupLineUp/Window/Panel/Body/Actions/btnOkay"})

}  // namespace vorn
