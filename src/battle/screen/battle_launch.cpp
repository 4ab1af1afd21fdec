/*
 * Takes the player from a lobby to the battle scene. LaunchBattle shows the loading view, lets the
 * mode's callback fill a BattleLaunch with fighters and a background, and then starts the load.
 * The Add methods turn differently shaped records (stage, saved team, realtime line-ups) into one
 * list of pet ids and skins, from which loadBattle works out the assets. An exception on the way
 * hides the loading view and is reported to the server.
 */
#include "battle/screen/battle_launch.h"

#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/loading_controller.h"
#include "core/config/boss_stats.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr float kMusicFadeTime = 0.2f;
constexpr std::string_view kGuardianSlot = "guardian";

void showLoadingView(const BattleMode& mode) {
  if (mode.fadesMusic) SoundController::Instance().StopSoundMusic(kMusicFadeTime);
  LoadingController& loading = LoadingController::Instance();
  loading.GiveWayToBattle();
  loading.ShowImageAndTip(mode.loaderKey);
  loading.ShowLoading(0, mode.loading);
}

// A battle whose background cannot be had is played without one.
void loadBattle(const BattleMode& mode, const BattleLaunch& launch) {
  MainGameController& game = MainGameController::Instance();
  if (launch.loadsAvatars) {
    for (const PetSkin& fighter : launch.fighters) {
      // Each avatar loads in a routine of its own, and the scene doesn't wait for them.
      game.StartRoutine(AssetURLHelper::LoadPetAvatar(fighter.Id, GameConstants::PET_AVATAR_LARGE, {}));
    }
  }
  // Fighters may repeat, as when the player's current pet is also in the team, so the asset list
  // is stripped of duplicates here.
  const std::vector<std::string> listAssetPet = GameExtension::RemoveDuplicate(
      GameUtilities::AddAssetGameplay(GameUtilities::GenerenateListResourceByListPet(launch.fighters)));
  LogExtension::PrintArrayString(listAssetPet);

  GameStatic::CurrentMapBg = launch.background;
  // The callback may run after this function has returned, so it holds copies. The copy of the
  // mode still points to the caller's scene name, which must outlive the load, as a string literal
  // does. The sprite is ignored, which lets the scene load without a background.
  Routine load = AssetURLHelper::LoadMap(launch.background, [mode, listAssetPet](const Sprite&) {
    SceneController::Instance().LoadScene(mode.scene, listAssetPet, mode.sceneLoading.value_or(mode.loading));
  });
  game.StartRoutine(mode.waitsOneFrame ? GameUtilities::DelayFunction(std::move(load)) : std::move(load));
}

// The alert hangs on the callback of the log request, so it comes up when that request calls back,
// not at once.
void reportFailedLaunch(const BattleMode& mode, const std::exception& error) {
  LoadingController::Instance().HideLoadingForScene();
  ServiceHelper::Instance().InsertLogError(
      [](const std::string&) { PopupController::Instance().ShowPopUpAlertConnectionError("", true); },
      fmt::format("{} error {}", mode.launcher, GameExtension::TraceOf(error)));
}

}  // namespace

void BattleLaunch::AddStage(const BossStats& stage, const JsonMap& team) {
  AddSupports(stage.Support);
  AddGuardian(stage.Guardian);
  AddTeam(team);
  AddPet(stage.BossId);
  // The current pet is looked up among the player's own to get its skin, while the boss above
  // takes the default skin 1.
  AddOwnedPet(UserInfo::PetId);
}

void BattleLaunch::AddSupports(const JsonMap& support, bool onlyLoaded) {
  for (const JsonMap& pet : support.GetList(ServerKey::LIST_PET).Maps()) {
    if (!onlyLoaded || pet.GetBool("load"))
      AddPet(pet.GetInt(ServerKey::PET_ID).Value(), std::max<int>(1, static_cast<int>(pet.GetInt(ServerKey::SKIN))));
  }
}

void BattleLaunch::AddGuardian(const JsonMap& record) {
  if (record.Count() > 0) AddPet(GameConstants::GuardianPetId(record.GetInt(ServerKey::GUARDIAN_ID).Value()));
}

void BattleLaunch::AddTeam(const JsonMap& team) {
  for (const auto& [slot, value] : team) {
    const int id = team.GetInt(slot).Value();
    // An id below 1 marks an empty slot.
    if (id < 1) continue;
    if (slot == kGuardianSlot) {
      // The guardian's slot holds a guardian id, which has to be converted to the pet id that
      // names its assets.
      AddPet(GameConstants::GuardianPetId(id));
    } else {
      AddOwnedPet(id);
    }
  }
}

// The pet must be one that the player owns, since the skin comes from the player's own record.
void BattleLaunch::AddOwnedPet(int petId) { AddPet(petId, GameUtilities::GetUserPetById(petId)->Skin()); }

void BattleLaunch::AddLineUps(const RealtimeArray& lineUps) {
  // Set for the whole launch, even when the line-ups turn out to be empty.
  loadsAvatars = false;
  for (const RealtimeObject& lineUp : lineUps.Objects()) {
    for (const auto& [slot, value] : lineUp) {
      const RealtimeObject member = value.AsObject();
      if (slot == kGuardianSlot) {
        AddPet(GameConstants::GuardianPetId(member.GetInt(ServerKey::GUARDIAN_ID).Value()));
      } else if (slot != "const_data") {
        AddPet(member.GetInt(ServerKey::PET_ID).Value(), member.GetInt(ServerKey::SKIN).Value());
      }
    }
  }
}

// The loading view comes first, so that it covers the lobby while `prepare` closes it. The catch
// covers what runs before this function returns; work that the started routines do in later frames
// is outside it.
void LaunchBattle(const BattleMode& mode, const std::function<void(BattleLaunch&)>& prepare) {
  try {
    showLoadingView(mode);
    BattleLaunch launch;
    prepare(launch);
    if (mode.savesSettings) GameUtilities::SaveSetting();
    // Whatever the lobby had over it, as while it searched, would take the battle's taps and hold up its first turns.
    GiveTheWindowToBattle();
    loadBattle(mode, launch);
  } catch (const std::exception& error) {
    reportFailedLaunch(mode, error);
  }
}

Ref<Node> CloneGameMain(bool closesQuests) {
  // Happens before the template is looked up, so the quests close even if no screen can be made.
  if (closesQuests) MainGameController::Instance().HideQuestDaily();
  return CloneScreen(NameAssetBundle::GAME_PLAY, NamePrefabConstant::GameMain, nullptr);
}

}  // namespace vorn
