/*
 * Runs the overlay that covers the screen while the game loads or waits. A hold raises the waiting
 * overlay through the network hooks, gets a number for that showing and later ends it by that
 * number, so a late end leaves a newer showing alone. Scene loaders go through ShowLoading and
 * HideLoadingForScene and share one container with the waiting overlay, which is switched off only
 * when neither still needs it. The battle loader comes from an asset bundle, so calls to it have
 * no effect until InitLoading's callback has created it.
 */
#include "boot/loading_controller.h"

#include "app/main_game_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loaders.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/asking.h"
#include "core/constants/language_key.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_config.h"
#include "core/utilities/device.h"
#include "core/whole_numbers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/hooks.h"
#include "net/wait_hold.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace vorn {

REGISTER_COMPONENT(LoadingController);

namespace {

using Enums::TypeLoading;

constexpr float kSpinnerDelaySeconds = 1;
constexpr float kBackdropOpacity = 0.4f;
constexpr int kFramesPerDot = 50;
constexpr int kMaxDots = 3;

std::string randomTipKey(const std::string& module) {
  const JsonList tips = GameConfig::GameData().GetDictionary("allow_tips").GetList(module);
  // Without this return an empty list would draw an index from the range 0 to -1.
  if (tips.IsNullOrEmpty()) return "";
  return "tip_loader_" + tips[GameUtilities::RandomRange(0, tips.Count() - 1)].ToString();
}

// Any module other than the two named here falls back to the campaign picture.
const char* backgroundOf(const std::string& module) {
  if (module == "tower") return "TowerPreloader";
  return module == "tutorial" ? "PreloaderTutorial" : "CampaignPreloader";
}

}  // namespace

void WaitingHooks::Wire() {
  NetHooks::CurrentWait = [] {
    const Ref<LoadingController> loading = LoadingController::FindInstance();
    // waitShowing keeps its last number after the overlay has come down, so CheckWating has to
    // decide whether it still counts.
    return loading && loading->CheckWating() ? loading->WaitShowing() : 0;
  };
  NetHooks::StartWaiting = [] {
    const Ref<LoadingController> loading = LoadingController::FindInstance();
    return loading ? loading->RaiseWaiting() : 0;
  };
  NetHooks::EndWaiting = [](int showing) {
    if (const Ref<LoadingController> loading = LoadingController::FindInstance()) loading->EndWaiting(showing);
  };
}

int LoadingController::RaiseWaiting() {
  if (Asking::Now().BattleCameSince()) return 0;
  // Shown again while it is up, the waiting overlay goes on as the same showing.
  if (!CheckWating()) {
    // The first showing gets 1, which leaves 0 free to mean that nothing was raised.
    ++waitShowing;
    // A fresh mark, so that an outage told before this showing does not make Update take it down.
    showingAsked = {};
  }
  transformContainer->SetActive(true);
  hideLoaders(TypeLoading::Waiting);
  // This also runs when the overlay is already up: the spinner hides again and its delay starts
  // over.
  startWaiting();
  return waitShowing;
}

void LoadingController::EndWaiting(int showing) {
  // If showing 3 is ended while showing 4 is up, the numbers differ and 4 stays. A 0 comes from a
  // raise that was refused, so there is nothing to end.
  if (showing != 0 && CheckWating() && waitShowing == showing) takeWaitingDown();
}

void LoadingController::GiveWayToBattle() {
  if (CheckWating()) takeWaitingDown();
}

void LoadingController::StartOver() {
  if (CheckWating()) takeWaitingDown();
  SetTimeScaleSpine(1);
  HideCurrentServer();
  // Comes last because takeWaitingDown may have switched the container off, and ShowLoading
  // switches it on again.
  ShowLoading(0, TypeLoading::Slash);
}

void LoadingController::takeWaitingDown() {
  circleLoader->SetActive(false);
  // A reveal still pending would otherwise switch the spinner on after the overlay has gone.
  destroyEnumerator();
  if (!CheckSlashWating() && !CheckBattleLoading()) transformContainer->SetActive(false);
}

void LoadingController::OnCreate() {
  Singleton::OnCreate();
  btnChangeServer->OnClick += Bind(this, &LoadingController::CallShowServerList);
  btnShowNotice->OnClick += [] { MainGameController::Instance().ShowNews(); };
  btnLogout->OnClick += Bind(this, &LoadingController::onLogout);
  btnLogout->SetActive(false);
  HideCurrentServer();
}

void LoadingController::OnFirstFrame() { txtVersion->SetText(Platform::Get().Device().GetInfo().applicationVersion); }

void LoadingController::Update() {
  // The player has been told of an outage, whose OK reloads the game: nothing waited for before it goes on.
  if (CheckWating() && showingAsked.Passed()) takeWaitingDown();
  if (!showWaitingSDK) return;
  // Counts frames from 0 to 149 and starts again: 0 to 49 give one dot, 50 to 99 two, and 100 to
  // 149 three, as 1 + 149 / 50 is 3. The pace therefore follows the frame rate.
  countWaitingSDK = (countWaitingSDK + 1) % (kFramesPerDot * kMaxDots);
  ShowStatusSlash(Localised(LanguageKey::CHEKING_SERVER) + std::string(1 + countWaitingSDK / kFramesPerDot, '.'));
}

void LoadingController::ShowLoading(float progress, TypeLoading type) {
  if (type == TypeLoading::None || type == TypeLoading::Waiting) return;
  transformContainer->SetActive(true);
  hideLoaders(type);
  switch (type) {
    // Neither takes a progress, and hideLoaders has already switched the splash on for Slash and
    // off for Home.
    case TypeLoading::Home:
    case TypeLoading::Slash:
      break;
    case TypeLoading::CheckingResource:
      return slashScreenLoader->ShowDownload(TruncToInt(progress));
    case TypeLoading::ArenaSkill:
      // Has to follow hideLoaders, which clears the flag with every step of the progress.
      versusLoading = true;
      return OnArenaSkillLoading(TruncToInt(progress));
    // SlashHaveLoading lands here too, so the battle loader shows its progress while hideLoaders
    // keeps the splash on.
    default:
      return showBossLoader(progress);
  }
}

void LoadingController::HideLoadingForScene() {
  // A wait that something still holds goes on over the scene, until its own end.
  if (CheckWating() && WaitHold::Holds(waitShowing)) {
    // hideLoaders fits neither way here: None would take the waiting circle down as well, and
    // Waiting would leave the splash up.
    if (bossLoader) bossLoader->SetActive(false);
    versusLoading = false;
    slashScreenLoader->SetActive(false);
    return;
  }
  transformContainer->SetActive(false);
  hideLoaders(TypeLoading::None);
}

void LoadingController::hideLoaders(TypeLoading type) {
  if (bossLoader) bossLoader->SetActive(false);
  versusLoading = false;
  // Returns before the splash is touched, so a wait raised over the splash leaves it standing.
  if (type == TypeLoading::Waiting) return;
  // A scene's loader leaves the waiting overlay to its holders; only the scene's end takes both down.
  if (type == TypeLoading::None) {
    circleLoader->SetActive(false);
    destroyEnumerator();
  }
  // Switching it off and on again would start its animation over with every step of the progress.
  slashScreenLoader->SetActive(type == TypeLoading::Slash || type == TypeLoading::CheckingResource ||
                               type == TypeLoading::SlashHaveLoading);
}

void LoadingController::startWaiting() {
  circleLoader->SetActive(true);
  circleWaiting->SetActive(false);
  imageCircleLoader->SetAlpha(0);
  // A reveal left from an earlier start would fire before this one's full second is over.
  destroyEnumerator();
  enumeratorCircleLoader = StartRoutine(revealSpinner());
}

Routine LoadingController::revealSpinner() {
  co_await Seconds(kSpinnerDelaySeconds);
  imageCircleLoader->SetAlpha(kBackdropOpacity);
  circleWaiting->SetActive(true);
}

void LoadingController::showBossLoader(float progress) {
  if (!bossLoader) return;
  bossLoader->SetActive(true);
  bossLoader->ShowProgress(progress);
}

void LoadingController::ShowStatusSlash(const std::string& status) {
  transformContainer->SetActive(true);
  slashScreenLoader->ShowStatus(status);
}

bool LoadingController::CheckWating() const { return circleLoader && circleLoader->ActiveInTree(); }

bool LoadingController::CheckSlashWating() const { return slashScreenLoader && slashScreenLoader->ActiveInTree(); }

bool LoadingController::CheckBattleLoading() const {
  return versusLoading || (bossLoader && bossLoader->ActiveInTree());
}

void LoadingController::InitLoading() {
  if (bossLoader) return;
  AssetBundleHelper::Instance().LoadAssetBundle({NameAssetBundle::LOADING}, TypeLoading::None, false,
                                                Bind(this, &LoadingController::createBossLoader));
}

void LoadingController::createBossLoader() {
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::LOADING);
  // InitLoading can be called again before the first load has finished; the later callback then
  // finds the loader and clones no second one.
  if (bossLoader || !bundle) return;
  gameLoading = PrefabsHelper::CloneGameObject(bundle->LoadTemplate("GameLoading"), transformContainer);
  bossLoader = gameLoading->Find("BossLoader")->Get<BossLoader>();
  // Stays hidden until the next ShowLoading step that needs it.
  bossLoader->SetActive(false);
}

void LoadingController::ShowImageAndTip(const std::string& module) {
  ShowTipLoader(module);
  ShowImageLoader(module);
}

void LoadingController::ShowTipLoader(const std::string& module) {
  if (bossLoader) bossLoader->ShowTip(randomTipKey(module));
}

void LoadingController::ShowImageLoader(const std::string& module) {
  if (bossLoader) bossLoader->ShowBackground(backgroundOf(module));
}

void LoadingController::SetTimeScaleSpine(float speed) { slashScreenLoader->SetTimeScaleSpine(speed); }

void LoadingController::ShowLoadingWaitingSDK() {
  showWaitingSDK = true;
  countWaitingSDK = 0;
}

void LoadingController::HideLoadingWaitingSDK() {
  showWaitingSDK = false;
  countWaitingSDK = 0;
}

}  // namespace vorn
