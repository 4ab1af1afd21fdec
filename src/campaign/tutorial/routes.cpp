// The router's operations for the tutorial and its fight.

#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/battle_launch.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "campaign/tutorial/game_main_tutorial.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/config/campaign_model.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/game_config.h"
#include "core/player/user_info.h"
#include "home/home_controller.h"
#include "rewards/quest_daily_controller.h"

namespace vorn {
namespace {

using Enums::TypeLoading;

/// At these steps the tutorial's own flow takes the loading view away.
bool stepHidesLoading() {
  // For these steps initTutorial leaves the loading view up; for others it hides the view itself.
  return TutorialState::CheckBlockByTutorial(TutorialStep::kIntro, TutorialStep::kStartSecondStage, 5200, 5300, 5400);
}

/// The pets that the player is lent for the fight. The last of them becomes the current pet.
void addLentPets(BattleLaunch& launch) {
  // The "main" slot is always lent, the others only when their "load" is true. With "main" and one
  // other slot whose "load" is false, one pet is added and UserInfo::PetId is the main one's. Each
  // pet taken overwrites PetId, so the order of the config's entries matters.
  for (const auto& [slot, value] : GameConfig::TutorialConfig().GetDictionary("user_pet")) {
    const JsonMap pet = value.AsMap();
    if (slot != "main" && !pet.GetBool("load")) continue;
    UserInfo::PetId = pet.GetInt(ServerKey::ID).Value();
    launch.AddPet(UserInfo::PetId, pet.GetInt(ServerKey::SKIN).Value());
  }
}

}  // namespace

// The screen is registered with its close step before it is opened. The bundle is handed over only
// when the controller has just been created, while ShowStepTutorial runs at each opening and picks
// up from the current step.
void MainGameController::initTutorial() {
  const bool isIntro = TutorialState::STEP_TUTORIAL == TutorialStep::kIntro;
  const ScreenSource source{.bundles = {NameAssetBundle::TUTORIAL},
                            .templateName = NamePrefabConstant::TutorialController,
                            .loading = isIntro ? TypeLoading::None : TypeLoading::Waiting};
  ScreenRegistry::Register(
      tutorialController,
      {.close = RouterStep(&MainGameController::hideTutorial), .counted = false, .kind = ScreenKind::Tutorial});
  OpenScreen(tutorialController, source, [this](TutorialController& tutorial, bool created) {
    if (created) tutorial.SetAssetData(AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::TUTORIAL));
    tutorial.ShowStepTutorial();
    HideInfoUser();
    if (!stepHidesLoading()) LoadingController::Instance().HideLoadingForScene();
  });
}

// Gives the home screen back to a player who is through the guide. HideProfile also closes the
// profile that onFinishTutorial opens for the change of name. The quest and home screens may not
// exist at this point, hence the two checks.
void MainGameController::FinishTutorial() {
  CheckMailBox();
  passTutorial = true;
  isShowNewbieMission = true;
  if (questDailyController) questDailyController->SetAllowScroll(true);
  hideTutorial();
  HideProfile();
  HideQuestDaily();
  ShowInfoUserInHome();
  if (homeController) homeController->ShowTransformTopRight();
  GetAllEventsOngoing();
  ChatNotices::ShowMenuChat(true);
  HomeState::RECOMMAND_MODULE = "tower";
}

// Handlers still waiting for the home scene are dropped first, so that they do not run when home
// is loaded after the fight. The lent pets and the boss join the stage's supports in the same
// launch.
void MainGameController::OnHandlePlayTutorial(const Shared<CampaignModel>& stage) {
  // Settings are not saved because GameMainTutorial::initServer replaces them with an empty map.
  // The music is left alone here, as ShowStepTutorial starts the fight's own track.
  static constexpr BattleMode kTutorial{.launcher = "OnHandlePlayTutorial",
                                        .scene = GameConstants::TUTORIAL_SCENE,
                                        .loaderKey = "boss",
                                        .loading = TypeLoading::Boss,
                                        .sceneLoading = TypeLoading::SlashHaveLoading,
                                        .savesSettings = false,
                                        .fadesMusic = false,
                                        .waitsOneFrame = true};
  ClearEventLoadSceneHomeComplete();
  LaunchBattle(kTutorial, [&](BattleLaunch& launch) {
    launch.AddSupports(stage->Support, /*onlyLoaded=*/true);
    addLentPets(launch);
    launch.AddPet(stage->BossId);
    launch.background = "IntroGamePlay";
  });
}

void MainGameController::initTutorialGamePlay() { CreateBattleScreen<GameMainTutorial>(/*closesQuests=*/false); }

REGISTER_COMPONENT(GameMainTutorial)
SCREEN_WITHOUT_ROUTE(GameMainTutorial, "a battle, fought from the tutorial",
                     {.untapped = "only a new account's tutorial fights it"})

}  // namespace vorn
