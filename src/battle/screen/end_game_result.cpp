/*
 * Shows the outcome of a battle, its rewards and the ways out. ShowResultEndGame opens the screen,
 * InitData resets it, and ShowAfter plays the entrance once its delay is over. Gifts come
 * separately through ShowGift, which also switches on the okay button. Leaving goes through
 * onOkay, which ends the battle, closes the screen and then runs the stored callback, at once or
 * after the home scene has loaded. The shortcut buttons replace that callback first and then take
 * the same path.
 */
#include "battle/screen/end_game_result.h"

#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/device.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/base/random.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {
namespace {

constexpr float kMaskAlpha = 0.66f;
constexpr float kEntranceTime = 0.3f;
constexpr float kCellFadeTime = 0.42f;
constexpr float kConfettiDelay = 0.6f;
constexpr float kConfettiReach = 3;
constexpr float kConfettiLife = 4;
constexpr float kGiftPollTime = 0.2f;
constexpr int kLevelWithoutHand = 50;
constexpr int kShownSkin = 1;
constexpr float kMainBesidePet = 164;

constexpr std::pair<int, const char*> kEventByTutorialStep[] = {{1600, "newbie_b05_3_Campaign_Completed_Node1"},
                                                                {1800, "newbie_b06_3_Campaign_Completed_Node2"}};

// The first cell waits 0.1 s and each further one 0.2 s more. With three cells filled the last
// starts at 0.5 s, and cellDelay(3) gives 0.7 s for the buttons.
float cellDelay(size_t cellsBefore) { return 0.1f + 0.2f * static_cast<float>(cellsBefore); }

/// A beginner is not sent off to strengthen pets.
bool isEarlyBattle(const RealtimeObject& end) {
  const auto floor = end.GetInt(ServerKey::FLOOR);
  return (end.GetInt(ServerKey::MAP_ID) == 1 && end.GetInt(ServerKey::NODE) <= 2) || (floor >= 1 && floor <= 5);
}

void quitRealtimeModes() {
  MainGameController& game = MainGameController::Instance();
  game.QuitArenaPVP();
  game.QuitBossClub();
  game.QuitWorldBoss();
  game.QuitClubWar();
  game.QuitArenaSkill();
  game.QuitHellGate();
}

// Checks every 0.2 s for as long as it takes, so gifts can be handed in while the result screen is
// still loading.
Routine whenResultExists(Action<> action) {
  while (!PopupController::Instance().CheckHaveEndGame()) co_await Seconds(kGiftPollTime);
  action();
}

}  // namespace

REGISTER_COMPONENT(EndGameResultGiftItem)
REGISTER_COMPONENT(EndGameResult)

void EndGameResultGiftItem::AddGift(const JsonMap& entry, float delay) {
  SetActive(true);
  GameUtilities::ClearTransform(cgGiftContainer->GetNode());
  GiftManager::Instance().AddGiftToParent(entry, cgGiftContainer->GetNode());
  timeDelay = delay;
  reveal.Kill();
  // The gift is left visible here, and OnShow hides it to start the fade. A gift added after
  // OnShow has run therefore appears at once.
  cgGiftContainer->SetAlpha(1);
  transEffect->SetActive(false);
}

void EndGameResultGiftItem::OnShow() {
  cgGiftContainer->SetAlpha(0);
  reveal = Tweens::Fade(cgGiftContainer, 1, kCellFadeTime)
               .SetDelay(timeDelay)
               .OnStart(Bind(transEffect, &Node::SetActive, true));
}

void EndGameResult::OnCreate() {
  // Remembers each canvas's own layer by node name, for applyLayers to put back when a result
  // brings no layers of its own.
  for (const Ref<Canvas>& canvas : cacheCanvas) cacheLayer[canvas->GetNode()->Name()] = canvas->SortingLayerName();
  btnOkay->OnClick = Bind(this, &EndGameResult::onOkay);
  btnAds->OnClick = Bind(this, &EndGameResult::onClickAds);
  btnEquip->OnClick = Bind(this, &EndGameResult::leaveFor, &HomeController::CallShowForge);
  btnPet->OnClick = Bind(this, &EndGameResult::leaveFor, &HomeController::CallShowPetHouse);
  btnSummon->OnClick = Bind(this, &EndGameResult::leaveFor, &HomeController::CallShowSummon);
  btnUpgrade->OnClick = Bind(this, &EndGameResult::leaveFor, &HomeController::CallShowUpgrade);
}

void EndGameResult::OnEnable() {
  // Reads isWin on activation, which is why InitData sets it before it switches the node on.
  if (isWin) StartRoutine(celebrate());
}

void EndGameResult::InitData(const Ref<GameMainBasic>& battle, const RealtimeObject& result, Action<> onDone,
                             const Action<>& showLater) {
  callback = std::move(onDone);
  gameMainBasic = battle;
  // Without a battle the player counts as TEAM_A.
  isWin = result.GetString(ServerKey::TEAM_WIN) == (battle ? battle->MyTeam : GameConstants::TEAM_A);
  haveGift = isWin || (battle && battle->PaysDefeat());
  // Kept for ShowGift, which then leaves out the upgrade shortcuts after a defeat.
  barsShortcuts = TutorialState::STEP_TUTORIAL > 0 || isEarlyBattle(result.GetObject(ServerKey::DATA_END_GAME));

  SetActive(true);
  // Only whether showLater is set matters here; it is not called. If it is set, the main part
  // stays hidden until ShowGUIEndGame.
  transformEndGame->SetActive(!showLater);
  txtDetail->SetText("");
  transRewardsHeading->SetActive(false);
  for (const Ref<EndGameResultGiftItem>& cell : arrGiftItems) cell->SetActive(false);
  // The buttons' delay when no cell is filled; ShowGift sets it anew once it has counted the
  // cells.
  timeDelay = cellDelay(0);
  btnOkay->SetActive(false);
  btnAds->SetActive(false);
  buttonsFade.Kill();
  canvasGroupButtons->SetAlpha(0);
  txtOkay->SetText(isWin ? GameUtilities::UppercaseFirst(Localised("receive")) : "Ok");

  applyLayers(result.GetObject("customdata"));
  layOutOutcome();
  AddActionBack(Bind(this, &EndGameResult::onOkay));
  loadPet();
}

// Custom data overrides the mask's opacity and the layers for this result only. Without it the
// default and the remembered layers are applied again, so nothing carries over from the result
// before.
void EndGameResult::applyLayers(const RealtimeObject& custom) {
  imageMask->SetAlpha(custom ? custom.GetFloat("maskBg") : kMaskAlpha);
  for (const Ref<Canvas>& canvas : cacheCanvas) {
    const std::string& name = canvas->GetNode()->Name();
    const bool isMain = name == "EndGame" || name == "Background";
    canvas->SetSortingLayer(custom ? custom.GetString(isMain ? "layerMain" : "layer") : cacheLayer[name]);
  }
}

void EndGameResult::layOutOutcome() {
  imageBg->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, isWin ? "bgEndGameWinNew" : "bgEndGameLoseNew"));
  rimgBgWin->SetActive(isWin);
  rimgBgLose->SetActive(!isWin);
  // Moving and still titles all start hidden; playTitle switches on the one that fits the outcome.
  for (const Ref<Node>& title : {imgTitleWin, imgTitleLose, sshTitleWin->GetNode(), sshTitleLose->GetNode()}) {
    title->SetActive(false);
  }
  transformToUpgrade->SetActive(false);
  if (isWin) {
    scaleGift = 1;
    return transformGift->SetLocalPosition({0, 2});
  }
  transformHand->SetActive(UserInfo::Level < kLevelWithoutHand);
  transformToUpgrade->SetLocalPosition({transformToUpgrade->LocalPosition().x, haveGift ? -105.f : -70.f});
  // Only stored here; ShowGift enlarges the gifts from 0 to this scale. After a defeat they are
  // smaller, and gifts also move up, to leave room for the upgrade shortcuts below.
  scaleGift = haveGift ? 0.7f : 0.9f;
  transformGift->SetLocalPosition({0, haveGift ? 100.f : 0.f});
}

void EndGameResult::loadPet() {
  transPetContainer->DestroyChildren();
  petDummyController = nullptr;
  petStage->SetActive(UserInfo::PetId != 0);
  transformMain->SetLocalPosition({UserInfo::PetId != 0 ? kMainBesidePet : 0.f, transformMain->LocalPosition().y});
  if (UserInfo::PetId == 0) return;
  const std::string assetName = AssetURLHelper::GetNameAssetPet(UserInfo::PetId, kShownSkin);
  // The step that creates the pet is kept in a field instead of going straight to the loader, so
  // that HideResultEndGame can drop it while the bundle is still loading.
  callbackAfterLoadPet = Bind(this, &EndGameResult::createPet, UserInfo::PetId, assetName);
  AssetBundleHelper::Instance().LoadAssetBundle({assetName}, Enums::TypeLoading::None, false,
                                                Bind(this, [this] { callbackAfterLoadPet.Take()(); }));
}

void EndGameResult::createPet(int petId, const std::string& assetName) {
  transPetContainer->DestroyChildren();
  const std::string previous = std::exchange(recentAssetNamePet, assetName);
  // On iOS the previous pet's asset is released when a different one takes its place. The same
  // name must be kept, since the pet created below needs it.
  if (MainGameController::IS_IOS && !previous.empty() && previous != assetName) {
    AssetBundleHelper::Instance().DestroyAssetByName(previous);
  }
  petDummyController = PetController::Create(petId, kShownSkin, transPetContainer);
  if (!petDummyController) return;
  if (const Shared<UserPet> owned = GameUtilities::GetUserPetById(petId))
    petDummyController->UpdateSkin(owned->Star.Value());
  // Comes after the pet and its skin are in place, so that their nodes get the layer too.
  GameUtilities::SetLayerRecursively(transPetContainer,
                                     GameUtilities::GetLayerIndexByString(GameConstants::LAYER_END_GAME));
}

// Puts the pet one step above the last canvas, on that canvas's layer, so it must run after
// applyLayers. A pet that has not loaded yet is skipped.
void EndGameResult::sortPet() {
  if (!petDummyController) return;
  petDummyController->SortingLayer(cacheCanvas.back()->SortingLayerName());
  petDummyController->SortingOrderBitmap(cacheCanvas.back()->SortingOrder() + 1);
}

void EndGameResult::ShowAfter(float delay) {
  SetActive(false);
  // A show that is still pending is cancelled, so only the latest delay counts.
  pendingShow.Kill();
  pendingShow = Tweens::Delay(this, delay, Bind(this, &EndGameResult::OnShow));
}

void EndGameResult::OnShow() {
  SetActive(true);
  GameExtension::WaitEndFrame(this, Bind(this, &EndGameResult::sortPet));
  for (const Ref<EndGameResultGiftItem>& cell : arrGiftItems) {
    // Cells that ShowGift has not filled are inactive and stay out of the entrance.
    if (cell->ActiveSelf()) cell->OnShow();
  }
  buttonsFade = Tweens::Fade(canvasGroupButtons, 1, kEntranceTime).SetDelay(timeDelay);
  playTitle();
}

void EndGameResult::playTitle() {
  const Ref<SpriteSheetHelper> moving = isWin ? sshTitleWin : sshTitleLose;
  // Set before the sheet is switched on, so that the end of the animation cannot be missed. It
  // then swaps the moving title for the still one.
  moving->HandleEnd = [moving, still = isWin ? imgTitleWin : imgTitleLose] {
    moving->HandleEnd.Clear();
    moving->SetActive(false);
    still->SetActive(true);
  };
  moving->SetActive(true);
}

void EndGameResult::ShowGift(const JsonMap& gift, const JsonMap& secondGift, const std::string& detail,
                             const std::string& module, Action<> onVideoBonus) {
  btnOkay->SetActive(true);
  // The video button appears only if the caller supplied a bonus to run.
  btnAds->SetActive(static_cast<bool>(onVideoBonus));
  callBackAds = std::move(onVideoBonus);
  transformToUpgrade->SetActive(!isWin && !barsShortcuts);
  for (const Ref<EndGameResultGiftItem>& cell : arrGiftItems) cell->SetActive(false);

  size_t filled = 0;
  // Both parts share one row of cells, the second going on where the first stopped.
  for (const JsonMap& part : {gift, secondGift}) {
    if (!part) continue;
    GiftManager::AddGifts(part, module, "");
    for (const JsonMap& entry : GiftManager::ConvertTolistGift(part)) {
      // Leaves the inner loop only, so the second part still goes through AddGifts when the row is
      // full. With 6 cells, 5 gifts and then 3 more, two are not shown.
      if (filled == arrGiftItems.size()) break;
      arrGiftItems[filled]->AddGift(entry, cellDelay(filled));
      ++filled;
    }
  }
  // OnShow uses this as the buttons' delay, so they follow the last cell if the gifts are in
  // before the entrance starts.
  timeDelay = cellDelay(filled);
  transRewardsHeading->SetActive(isWin && filled > 0);
  txtDetail->SetText(detail);
  transformGift->SetScale(0);
  Tweens::Scale(transformGift, scaleGift, kEntranceTime).SetEase(Ease::OutBack);
}

void EndGameResult::ShowGUIEndGame() {
  transformEndGame->SetActive(true);
  sortPet();
  if (gameMainBasic) gameMainBasic->StopAllPet();
}

// Drops the pending pet and the pending entrance as well; otherwise the delayed OnShow would
// switch the closed screen on again.
void EndGameResult::HideResultEndGame() {
  callbackAfterLoadPet.Clear();
  pendingShow.Kill();
  SetActive(false);
  RemoveBasicModule();
}

// Removes the campaign map from what runs on leaving, provided it was added with this same
// binding.
void EndGameResult::RemoveActionShowCampaign() {
  callback -= Bind(&MainGameController::Instance(), &MainGameController::ShowCampaign);
}

// Each piece lives 4 s and the next follows after 1 to 2 s, so about two to four overlap once the
// loop is under way. It ends when a later InitData clears isWin.
Routine EndGameResult::celebrate() {
  co_await Seconds(kConfettiDelay);
  while (isWin) {
    const Ref<Node> confetti = PrefabsHelper::CloneGameObject(prefabConfetti, containerConfetti);
    const float x = GameUtilities::RandomRange(-kConfettiReach, kConfettiReach);
    confetti->SetLocalPosition({x, GameUtilities::RandomRange(-kConfettiReach, kConfettiReach)});
    confetti->DestroyAfter(kConfettiLife);
    co_await Seconds(Random::Global().Range(1.f, 2.f));
  }
}

// The callback comes last, after the battle and this screen are gone, so that a screen it opens is
// not closed along with them.
void EndGameResult::onOkay() {
  containerConfetti->DestroyChildren();
  if (gameMainBasic) gameMainBasic->DestroyGameMain();
  HideResultEndGame();
  for (const auto& [step, event] : kEventByTutorialStep) {
    if (TutorialState::STEP_TUTORIAL == step) VornSDKController::Instance().LogEvent(event);
  }
  if (!gameMainBasic || !gameMainBasic->ReturnsHome()) return callback();

  // Handed over before the load begins, to run when the home scene is complete.
  MainGameController::Instance().AddEventLoadSceneHomeComplete(callback);
  ServiceHelper::Instance().InsertLog("endgame_load_home");
  SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {}, Enums::TypeLoading::Slash);
}

// Replaces the callback given to InitData, so whatever was to follow the battle is dropped in
// favour of home and the chosen screen. If there is no home controller after ShowHome, no further
// screen opens.
void EndGameResult::leaveFor(void (HomeController::*showScreen)()) {
  callback = [showScreen] {
    quitRealtimeModes();
    MainGameController& game = MainGameController::Instance();
    game.ShowHome();
    if (game.homeController) (*game.homeController.Get().*showScreen)();
  };
  onOkay();
}

void EndGameResult::onClickAds() {
  OnCloseVideoComplete = Bind(this, &EndGameResult::onVideoClosed);
  VornSDKController& services = VornSDKController::Instance();
  if (!services.OnCheckVideoReward()) return PopupController::Instance().ShowAlertBubble(Localised("no_video_ads"));
  // Watching to the end only marks the reward; onVideoClosed pays it. The mark must therefore be
  // set before the video closes.
  OnWatchComplete = Bind(this, [this](const std::string&, const std::string&) {
    haveReward = true;
    OnWatchComplete.Clear();
  });
  services.CallShowVideos("more_gift_daily_quest");
}

void EndGameResult::onVideoClosed() {
  btnAds->SetActive(false);
  if (GameStatic::MUTE_SOUND_IN_ADS && ActiveInTree()) {
    // Runs on the game controller, because onOkay below may close this screen before the 0.1 s are
    // over.
    GameExtension::Wait(&MainGameController::Instance(), 0.1f,
                        [] { SoundController::Instance().ForceMuteForRV(false); });
  }
  // Reading the mark also clears it, so one watched video pays once. A video closed early leaves
  // the player on this screen without the video button.
  if (!std::exchange(haveReward, false)) return;
  callBackAds();
  onOkay();
}

void PopupController::ShowResultEndGame(const Ref<GameMainBasic>& battle, const RealtimeObject& result, Action<> onDone,
                                        Action<> onShowControls, float delay) {
  const ScreenSource source{
      {NameAssetBundle::RESULT_ENDGAME}, NamePrefabConstant::EndGameResult, Enums::TypeLoading::None, GetNode()};
  ScreenRegistry::Register(
      endGameResult,
      {.close = [] { PopupController::Instance().HideResultEndGame(); }, .counted = false, .main = true});
  OpenScreen(endGameResult, source, [=](EndGameResult& popup, bool) {
    // InitData switches the screen on and starts loading the pet; ShowAfter then hides it until
    // the delay is over. In the reverse order the screen would show at once.
    popup.InitData(battle, result, onDone, onShowControls);
    popup.ShowAfter(delay);
  });
}

void PopupController::ShowGiftRewardEndGame(const JsonMap& gifts, const JsonMap& secondGifts, const std::string& detail,
                                            const std::string& module, Action<> onVideoBonus) {
  // The gifts and texts are captured by value, since the wait can outlast the caller's references.
  StartRoutine(whenResultExists(
      Bind(this, [=, this] { endGameResult->ShowGift(gifts, secondGifts, detail, module, onVideoBonus); })));
}

void PopupController::ShowGUIEndGame() {
  if (endGameResult) endGameResult->ShowGUIEndGame();
}

void PopupController::HideResultEndGame() {
  if (endGameResult) endGameResult->HideResultEndGame();
}

void ShowRejectedResult(const JsonMap& answer) {
  PopupController& popups = PopupController::Instance();
  // The empty gift is needed because ShowGift is what switches on the okay button, which InitData
  // turned off.
  popups.ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {});
  if (!answer.GetBool("ban")) return popups.ShowPopUpHack(true, true, {});
  // With "ban" set the popup is given a reload of the game as its action; without it the popup
  // gets none.
  popups.ShowPopUpHack(false, true, Bind(&MainGameController::Instance(), &MainGameController::ReloadGame));
}

}  // namespace vorn
