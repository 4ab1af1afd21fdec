/*
 * Leads a new player from step to step. TutorialState::STEP_TUTORIAL holds the place,
 * ShowStepTutorial clears the overlays and dispatch starts the matching part, which points the
 * hand, shows a dialog and hooks the event that leads on. saveStep also sends the step to the
 * service, which makes it a point to resume from. Buildings in the town are lifted above a mask
 * while they are pointed at and must be lowered afterwards.
 */
#include "campaign/tutorial/tutorial_controller.h"

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/language_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/help/help_game_play.h"
#include "campaign/tutorial/tutorial_bubble.h"
#include "campaign/tutorial/tutorial_hand.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/sound_constant.h"
#include "core/game_config.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/settings.h"
#include "engine/anim/video_player.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "social/profile_notices.h"

namespace vorn {

REGISTER_COMPONENT(TutorialController)

namespace {

using namespace TutorialStep;

constexpr const char* kHomeLayer = "Home";
// A building must be sorted above this to show over the mask; the campaign's portal uses 205 and
// 210.
constexpr int kHomeMaskOrder = 200;
// swapDialogs must give at least this many dialogs, as showLocalisedBubbles takes them by index.
constexpr int kLocalisedBubbles = 5;

// Read when the controller is created, before any step looks a pet up by its id.
void readPets() {
  const JsonMap config = GameConfig::TutorialConfig();
  TutorialState::FIRST_PET = config.GetInt("first_pet").Value();
  TutorialState::SECOND_PET = config.GetInt("second_pet").Value();
  TutorialState::THIRD_PET = config.GetInt("third_pet").Value();
  TutorialState::PET_4TH = config.GetInt("4th_pet").Value();
  TutorialState::PET_5TH = config.GetInt("5th_pet").Value();
}

// A canvas that is already there is used again, so sorting a node twice only changes its order.
Ref<Canvas> sortInTown(const Ref<Node>& node, int order) {
  const Ref<Canvas> canvas = node->GetOrAdd<Canvas>();
  canvas->SetSortingLayer(kHomeLayer);
  canvas->SetSortingOrder(order);
  return canvas;
}

// If the clone fails the result is empty, and liftBuilding tries again the next time.
Ref<Node> createHomeMask() {
  const Ref<HomeController> town = MainGameController::Instance().homeController.Get();
  const Ref<Node> mask = CloneScreen(NameAssetBundle::TUTORIAL, "MaskHome", town->HomeLayout());
  if (mask) sortInTown(mask, kHomeMaskOrder)->SetCamera(town->HomeCamera());
  return mask;
}

}  // namespace

void TutorialController::OnCreate() {
  readPets();
  hand = goHand_3->Get<TutorialHand>();
  spriteHand_2 = goHand_2->GetInChildren<SpriteRenderer>(true);
  btnSkipStep3->OnClick += Bind(this, &TutorialController::onSkipStep3);
  // Once the skip is offered, a tap anywhere on the intro goes on too, as its sign says.
  btnTapStep3->OnClick += Bind(this, [this] {
    if (btnSkipStep3->ActiveSelf()) onSkipStep3();
  });
  btnOk_Step14->OnClick += Bind(this, &TutorialController::onFinishTutorial);
  // For "vi" the pictures of the template stay as they are.
  if (LanguageHelper::LanguageSetting != "vi") showLocalisedBubbles();
}

void TutorialController::showLocalisedBubbles() {
  const std::vector<Ref<Node>> dialogs = swapDialogs();
  for (int i = 0; i < kLocalisedBubbles; ++i) {
    // The names count from 1 and the dialogs from 0: with "en" as the language asset, dialogs[0]
    // gets "Gameplay-en-step_1" and dialogs[4] the one ending in 5.
    const std::string name = fmt::format("Gameplay-{}-step_{}", LanguageHelper::GetLanguageAsset(), i + 1);
    const Ref<Image> image = dialogs[i]->Find("BubbleDialog/Image")->Get<Image>();
    image->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, name));
    // Comes after the sprite is set, because the size is taken from the new picture.
    image->SetNativeSize();
  }
}

// Clearing first means that overlays of the step before do not stay over the new one. The music
// covers both ends of its range, and CheckStepAfter5000 runs after dispatch whatever the step.
void TutorialController::ShowStepTutorial() {
  HideAllStep();
  if (STEP_TUTORIAL >= kFightMusicStarts && STEP_TUTORIAL <= kFightEnds) {
    SoundController::Instance().PlaySoundMusic("intro_1", true);
  }
  dispatch();
  CheckStepAfter5000();
}

// These are the steps that a run can start from. One without a case, such as kPickFirst, does
// nothing here, so a step given to saveStep needs a case or a player who comes back to it gets no
// guidance from this switch.
void TutorialController::dispatch() {
  switch (STEP_TUTORIAL) {
    case kIntro:
      return showIntro();
    case kLaunchFight:
      return onShowStep4();
    case kGoSummon:
      return showFirstSummon();
    case kSecondPull:
      return resumeSecondSummon();
    case kGoPetHouse:
      return onShowStep11();
    case kRevealFirst:
    case kRevealSecond:
    case kRevealFourth:
    case kRevealFifth:
      return onShowStep1201();
    case kCombineSecond:
      return onShowStep1202();
    case kGoCampaign:
      return onShowStep13();
    case kStartFirstStage:
      return onShowStep14();
    case kStartSecondStage:
      return onShowStep16();
    case kExploreGift:
      return onShowStep18();
    case kGoPetHouseAgain:
      return onShowStep19();
    case kFourthRevealed:
      return onShowStep20(kAfterFourth);
    case kFifthRevealed:
      return onShowStep20(kOpenFirstPet);
    case kOpenEquipment:
      return initAndShowStep23();
    // Two steps share this start, so a player who stopped right after equipping goes on to the
    // third stage.
    case kEquipped:
    case kGoThirdStage:
      return onShowStep3800();
    case kGoToQuestPull:
      return initAndShowStep27();
    case kClaimQuest:
      return initAndShowStep29();
    case kClaimBigGift:
      return initAndShowStep30();
    case kCheckIn:
      return onShowStep3100();
    case kGoCombineThird:
      return onShowStep3300();
    case kGoUpgradeThird:
      return onShowStep3500();
    case kFightThirdStage:
      return onShowStep4400();
    case kGoTower:
      return onShowStep4700();
  }
}

// Only dialogs and hands are hidden. The town's mask and the input blocker are not touched, so
// whoever turned them on must see to them.
void TutorialController::HideAllStep() {
  for (const Ref<Node>& dialog : swapDialogs()) dialog->SetActive(false);
  for (const Ref<Node>& overlay : {goStep3, goStep11, goStep12, goStep13, goStep14, goStep1901, goHand_2, goHand_3}) {
    overlay->SetActive(false);
  }
}

void TutorialController::HideHand3() { goHand_3->SetActive(false); }
void TutorialController::ShowHand3() { goHand_3->SetActive(true); }

// The target is taken by value, as the routine uses it a frame after the caller has returned.
Routine TutorialController::enumeratorShowHand(Ref<Node> target) {
  co_await NextFrame();
  pointAt(target);
}

// An empty target hides the hand, so callers can pass the result of a lookup without checking it.
void TutorialController::pointAt(const Ref<Node>& target, const std::string& caption, std::vector<Ref<Node>> labels,
                                 std::vector<Ref<Node>> spokenOf) {
  goHand_3->SetActive(static_cast<bool>(target));
  if (target) hand->PointAt(target, caption, std::move(labels), std::move(spokenOf));
}

// The order matters: turning the dialog on runs TutorialBubble::OnEnable, which would wipe the
// button and subjects if About came first.
void TutorialController::showDialog(const Ref<Node>& dialog, const Ref<Node>& button, std::vector<Ref<Node>> subjects) {
  dialog->SetActive(true);
  dialog->Get<TutorialBubble>()->About(button, std::move(subjects));
}

// The mask is made at the first lift and kept for later ones; the building is sorted before the
// hand goes to it.
void TutorialController::liftBuilding(const Ref<Node>& building, int order, const std::string& caption) {
  if (!goMaskHome) goMaskHome = createHomeMask();
  sortInTown(building, order);
  pointAt(building, caption);
}

// Takes off whatever Canvas the node has, so it suits only buildings that got theirs from
// sortInTown.
void TutorialController::lowerBuilding(const Ref<Node>& building) {
  if (const Ref<Canvas> canvas = building->Get<Canvas>()) canvas->RemoveComponent();
}

// Input is blocked for the pause and freed just before the step runs. The other way round, a step
// that blocks input itself, as openCampaign does, would lose its block.
void TutorialController::afterPause(float seconds, Action<> step) {
  imageBlockAction->SetActive(true);
  GameExtension::Wait(this, seconds, Bind(this, [this, step] {
                        imageBlockAction->SetActive(false);
                        step();
                      }));
}

// Taking the handler off before adding it leaves one copy, so a step shown twice, such as after a
// lost fight, is not run twice by one event. Handlers of other steps on the same slot remain.
void TutorialController::hook(Action<>& slot, Step step) {
  slot -= Bind(this, step);
  slot += Bind(this, step);
}

// Changes the step in memory first and then reports the same number; SetStep alone does not make
// this request.
void TutorialController::saveStep(int step) {
  SetStep(step);
  ServiceHelper::Instance().UpdateStepTutorial({}, step);
}

// The handler does nothing; what counts is that one is registered. ClearEventLoadSceneHomeComplete
// removes it, and the check-in steps call that when they are done waiting.
void TutorialController::holdHome() {
  MainGameController::Instance().AddEventLoadSceneHomeComplete([] {});
}

// Marks the clock lesson as due, brings back the home music and drops the waiting home events
// before opening the player's own profile, where OnShowChangeName is passed on to ask for a name.
void TutorialController::onFinishTutorial() {
  VornSDKController::Instance().LogEvent("tut_complete");
  GameUtilities::SaveDataPref(HelpGamePlay::kClockLessonDue, 1, true);
  SoundController::Instance().PlaySoundMusic(SoundConstant::HOME, true);
  CHANGE_NAME = true;
  goStep14->SetActive(false);
  MainGameController& game = MainGameController::Instance();
  game.ClearEventLoadSceneHomeComplete();
  game.ShowProfile(UserInfo::UserId, UserInfo::ServerId, "default", ProfileNotices::OnShowChangeName);
}

}  // namespace vorn
