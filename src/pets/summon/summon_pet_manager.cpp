// Opening and leaving the summon screen.

#include "pets/summon/summon_pet_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/base/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/home_notify_manager.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "pets/summon/summon_ball_detail.h"
#include "pets/summon/summon_pet_effect_special_piece.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(SummonPetManager)
ON_RELOAD(SummonPetManager::DisposeEvent)

namespace {

// Passed to InitData of the back component when OnCreate sets it up.
constexpr int kBackBarOrder = 10;
constexpr float kSettleSeconds = 0.5f;
// Local heights of the banner panel: it starts at -80 and slides up 40 units to rest at -40,
// fading in over the same half second.
constexpr float kPanelFromY = -80, kPanelToY = -40;
constexpr float kEntranceSeconds = 0.5f;
constexpr int kFirstQuestStep = 5000;

// The dot on the home screen is a side effect of the banners' answer. An exception thrown while
// updating it is logged and dropped here, so the caller still goes on to fill the summon screen
// from the same answer.
void updateHomeDot(const std::string& result) {
  const Ref<HomeController> home = MainGameController::Instance().homeController.Get();
  try {
    if (home) home->homeNotifyManager->ForceCheckNotifyTree(result);
  } catch (const std::exception& error) {
    Log::Debug("The summon dot was not updated: {}", error.what());
  }
}

// While this is true, onCloseModule ignores the press. The listed steps hold the player one by
// one, and from step 5000 upwards every step does.
bool tutorialHoldsPlayer() {
  return TutorialState::CheckBlockByTutorial(1092, 1093, 1100, 2700, 2800) ||
         TutorialState::STEP_TUTORIAL >= kFirstQuestStep;
}

}  // namespace

// The hooks are static and so belong to no single screen object. Clearing them on a reload keeps
// callbacks registered before it from running afterwards.
void SummonPetManager::DisposeEvent() {
  for (Action<>* hook : {&OnStart, &OnComplete, &OnClose, &OnActionSummon, &OnActionSummonComplete}) hook->Clear();
}

bool SummonPetManager::tutorialRuns() { return TutorialState::STEP_TUTORIAL >= 1; }

void SummonPetManager::showGems() {
  if (const auto& bar = MainGameController::Instance().infoUser) bar->ShowGem(UserInfo::Gem.Value());
}

// Searches by TypeBall, not by position in the list, and returns null for a type that no banner
// has. Only singlePullButton checks for that null; initBanner and the pull methods use the result
// at once, so they must be given the type of a listed banner.
Ref<SummonBallDetail> SummonPetManager::bannerOf(int type) const {
  for (const Ref<SummonBallDetail>& banner : summonBallDetail) {
    if (banner->TypeBall == type) return banner;
  }
  return nullptr;
}

Ref<Node> SummonPetManager::singlePullButton(int type) const {
  const Ref<SummonBallDetail> banner = bannerOf(type);
  return banner ? banner->GetTransformButtonOne() : nullptr;
}

Ref<Node> SummonPetManager::GetTransformButtonContinueSummon() const {
  const Ref<EffectScaleClick> button = GetButtonContinueSummon();
  return button ? button->GetNode() : nullptr;
}

Ref<Node> SummonPetManager::GetTransformSummonedCard() const { return summonPopupGift->TransformOneCard(); }

Ref<Camera> SummonPetManager::ModuleCamera() const { return Camera::Drawing(*GetNode()); }

void SummonPetManager::OnCreate() {
  // The field is optional in the layout, so a back bar is created when none was set. InitData and
  // the reveal use it unchecked and rely on this having run.
  if (!backComponent) backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &SummonPetManager::onCloseModule),
                          Bind(this, &SummonPetManager::OnClickButtonHelp), kBackBarOrder);
  for (const Ref<SummonBallDetail>& banner : summonBallDetail) bindBanner(*banner);
}

// The number of pulls is bound here and the banner supplies the remaining arguments. A press on
// the ten-ball button of banner 2 thus arrives as handleSummonTurn(10, 2), and the gem buttons
// also pass whether to ask for confirmation.
void SummonPetManager::bindBanner(SummonBallDetail& banner) {
  banner.OnClickTurnFreeAction = Bind(this, &SummonPetManager::handleSummonFree);
  banner.OnClickTurnOneAction = Bind(this, &SummonPetManager::handleSummonTurn, 1);
  banner.OnClickTurnTenAction = Bind(this, &SummonPetManager::handleSummonTurn, 10);
  banner.OnClickGemOneAction = Bind(this, &SummonPetManager::handleSummonGem, 1);
  banner.OnClickGemTenAction = Bind(this, &SummonPetManager::handleSummonGem, 10);
  banner.OnCallRefresh = Bind(this, &SummonPetManager::onRefresh);
  banner.OnCallRefreshPetWeek = Bind(this, &SummonPetManager::OnRefreshPetWeek);
  banner.OnReceiveWeekBonusGift = Bind(this, &SummonPetManager::onReceiveWeekBonusGift);
}

// Puts the screen back to its resting state, whatever an earlier visit left open, and then asks
// for the banners. The panel stays transparent and deaf to input until runEffectMainUI shows it,
// which happens once a good answer has come.
void SummonPetManager::InitData() {
  statusUI = StatusEnum::Normal;
  isLoadComplete = false;
  // A fade still running from before would overwrite the alpha set on the next line.
  Tweens::KillOf(transPanelBallInfo);
  transPanelBallInfo->SetAlpha(0);
  transPanelBallInfo->SetBlocksInput(false);
  effectSpecialPiece->Dismiss();
  summonPopupGift->OnHide();
  backComponent->SetActive(true);
  showMain(true);
  OnCloseInfoRatio();
  txtInfoBonus->SetActive(false);
  transProgressScale->SetScale({0, 1});
  transProgress->SetActive(false);

  ServiceHelper::Instance().Waited().OnGetDataSummonPet(Bind(this, &SummonPetManager::OnGetDataInitComplete));
  // Taking the hook empties it, so the next opening does not run the same callback again.
  OnStart.Take()();
}

void SummonPetManager::OnGetDataInitComplete(const std::string& result) {
  updateHomeDot(result);
  MainGameController::Instance().HideHome();
  // The wait starts before the answer's code is checked. Even after a refusal isLoadComplete turns
  // true half a second later, and without it onCloseModule would not let the player leave.
  GameExtension::Wait(this, kSettleSeconds, Bind(this, [this] {
                        isLoadComplete = true;
                        OnComplete.Take()();
                      }));

  const JsonMap answer = JsonValue::Parse(result).AsMap();
  // On any other code the banner panel stays hidden and takes no input, as InitData left it.
  if (answer.GetInt("code") != 1) return;
  // CallCloseSummon can leave in the middle of a reveal, when canAction is still false. Setting it
  // here lets the next visit pull again.
  canAction = true;
  runEffectMainUI();
  initBanners(answer.GetDictionary("data"));
}

// Reads the banners again while the screen is open. The answer goes to a handler of its own, which
// refills the banners and progress without the entrance, the settling wait or the OnComplete hook.
void SummonPetManager::updateDataInit() {
  ServiceHelper::Instance().OnGetDataSummonPet(Bind(this, &SummonPetManager::OnGetDataUpdateComplete));
}

void SummonPetManager::OnGetDataUpdateComplete(const std::string& result) {
  updateHomeDot(result);
  const JsonMap answer = JsonValue::Parse(result).AsMap();
  if (answer.GetInt("code") == 1) initBanners(answer.GetDictionary("data"));
}

void SummonPetManager::initBanner(int type, const JsonMap& data) {
  // Each banner has its own entry in the answer: type 2 reads "summon_2".
  bannerOf(type)->Init(data.GetDictionary(fmt::format("summon_{}", type)));
}

void SummonPetManager::initBanners(const JsonMap& data) {
  for (const Ref<SummonBallDetail>& banner : summonBallDetail) initBanner(banner->TypeBall, data);
  readProgress(data);
}

// Plays the entrance of the banner panel, both on opening and on returning from a reveal, and
// registers the back action for the screen.
void SummonPetManager::runEffectMainUI() {
  AddActionBack(Bind(this, &SummonPetManager::onCloseModule));
  const Ref<Node> panel = transPanelBallInfo->GetNode();
  // The slide runs on the node and the fade on the fade group, so each target has to be stopped
  // separately before a new entrance starts.
  Tweens::KillOf(panel);
  Tweens::KillOf(transPanelBallInfo);
  transPanelBallInfo->SetAlpha(0);
  transPanelBallInfo->SetBlocksInput(true);
  panel->SetLocalPosition({0, kPanelFromY});
  Tweens::MoveLocalY(panel, kPanelToY, kEntranceSeconds);
  Tweens::Fade(transPanelBallInfo, 1, kEntranceSeconds);
}

// Hides the main view through its alpha and input instead of deactivating it, so its nodes stay
// active during a reveal.
void SummonPetManager::showMain(bool shown) {
  cgMain->SetAlpha(shown ? 1 : 0);
  cgMain->SetBlocksInput(shown);
}

// Each press closes just the topmost layer: the special piece, then the drop rates, then the
// revealed cards, and the screen itself last.
void SummonPetManager::onCloseModule() {
  if (tutorialHoldsPlayer()) return;
  if (effectSpecialPiece->ActiveSelf()) return effectSpecialPiece->OnClickClose();
  if (transInfoRatio->ActiveSelf()) return OnCloseInfoRatio();
  // Before loading is complete a press changes nothing. During a reveal it goes to
  // onClosePanelGift, which refuses while the cards are still turning. In both cases the screen
  // stays open, so its back action is registered again.
  if (isRevealing() || !isLoadComplete) {
    if (isRevealing()) onClosePanelGift();
    AddActionBack(Bind(this, &SummonPetManager::onCloseModule));
    return;
  }
  RemoveBasicModule();
  MainGameController::Instance().ShowHome();
  SetActive(false);
  OnClose.Take()();
}

// Unlike onCloseModule, this checks neither the tutorial, the reveal nor the loading, and it does
// not bring the home screen back. The OnClose hook runs while this screen is still active.
void SummonPetManager::CallCloseSummon() {
  RemoveBasicModule();
  OnClose.Take()();
  SetActive(false);
}

void SummonPetManager::OnClickButtonHelp() {
  if (tutorialRuns()) return;
  PlayButtonSound();
  MainGameController::Instance().ShowHelp("summon_pet");
}

}  // namespace vorn
