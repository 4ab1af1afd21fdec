/*
 * Runs the town's life from creation to destruction, showing it on entry and hiding it when
 * another module takes over. OnCreate registers the controller with the router, builds and binds
 * the layout, and then enters through ShowHome, which can be called again on later returns.
 * Showing recomputes the level from experience, locks or opens the buildings by it, refreshes the
 * VIP badge and starts the floating motion; HideHome stops the motion and the idle timer. The
 * level in UserInfo is shared state, so it has to be updated before the locks are drawn.
 */
#include "home/home_controller.h"

#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localized_key.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "home/home_support.h"
#include "rewards/vip_icon_title.h"
#include "ui/lists/scroller_horizontal.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(HomeController)
ON_RELOAD(HomeController::DisposeEvent)

namespace {

constexpr int kLockedFontSize = 15;
constexpr int kOpenFontSize = 18;
constexpr float kLongestFloatDelay = 2;
// Passed in place of a sorting order, it asks ChangeLayerCampaign for the order remembered at
// binding.
constexpr int kDefaultOrder = -1;

/// `spinePath` leads from the button to what animates an open building, if anything does.
void checkGUIBuilding(const Ref<Node>& button, const char* module, const char* labelKey, const char* spinePath = "") {
  // The required level itself opens the building. With a requirement of 10, level 9 turns the
  // pointer off, shows the lock and writes the unlock text with "10" at size 15; level 10 reverses
  // this and shows the building's own label at size 18.
  const int requireLevel = RequiredLevel(module);
  const bool isOpen = UserInfo::Level >= requireLevel;
  const Ref<LocalizedKey> label = button->Parent()->Find("Frame/Text")->Get<LocalizedKey>();
  button->Get<EffectScaleClick>()->AllowPointer = isOpen;
  button->Parent()->Find("Frame/ImageLock")->SetActive(!isOpen);
  label->SetSize(isOpen ? kOpenFontSize : kLockedFontSize);
  if (!isOpen) return label->ChangeKey("unlock_at_level", {std::to_string(requireLevel)});
  label->ChangeKey(labelKey);
  if (*spinePath) button->Find(spinePath)->SetActive(true);
}

}  // namespace

// Runs on reload, because these actions and dots are not tied to one town and would otherwise
// carry over into the next.
void HomeController::DisposeEvent() {
  onClickGoModuleWithFocusHand.Clear();
  OnActionTutorialComplete.Clear();
  OnShowHomeComplete.Clear();
  OnActionTutorial.Clear();
  rememberedDots.clear();
}

// Each step relies on the one before: the bindings need the cloned layout, and ShowHome uses the
// bound fields.
void HomeController::OnCreate() {
  RESULT_ENDS_TUTORIAL = false;
  OnNotifyCheck = Bind(this, &HomeController::onCheckNotifyInHome);
  cameraMain = Camera::Main();
  Router().homeController = Ref(this);
  ScreenRegistry::Register(
      Router().homeController,
      {.close = RouterStep(&MainGameController::HideHome), .counted = false, .kind = ScreenKind::Town});
  initHomeLayout();
  initComponent();
  ShowHome();
  Router().CheckNotifySyncAccount();
}

void HomeController::OnFirstFrame() {
  homeLayout->SetPosition({});
  homeAvatar->InitData(UserInfo::AvatarId, std::to_string(UserInfo::Level), true);
  SoundController::Instance().InitSound(GameUtilities::GetSoundStatus());
}

// The next town may have been built already.
void HomeController::OnDestroy() { OnNotifyCheck -= Bind(this, &HomeController::onCheckNotifyInHome); }

void HomeController::ShowHome() {
  GameStatic::GameState = Enums::GameState::Home;
  homeLayout->SetActive(true);
  ShowLevelInHome();
  ShowInfoInHome();
  ShopIconVipInHome();
  addAnimation();
  if (TutorialState::STEP_TUTORIAL != 0) SoundController::Instance().PlaySoundMusic("intro_0", true);
  CheckTimerArenaSkill();
  CheckShowBannerClubWarInHome();
  OnShowHomeComplete();
  // Takes the action out before running it, so it runs for one showing and not again at the next.
  OnShowRating.Take()();
  checkTimeIdle();
}

void HomeController::HideHome() {
  GameStatic::GameState = Enums::GameState::Module;
  homeLayout->SetActive(false);
  removeAnimation();
  StopTimer(timerControllerIdle);
  HideLastChat();
}

void HomeController::ShowLevelInHome() {
  // Must precede showLockLevel, which compares this value with each building's requirement.
  UserInfo::Level = GameUtilities::GetLevelByExp(UserInfo::Exp.Value());
  homeAvatar->InitData(UserInfo::AvatarId, std::to_string(UserInfo::Level), true);
  showLockLevel();
}

void HomeController::showLockLevel() {
  checkGUIBuilding(btnTree, "guardian", "guardian");
  checkGUIBuilding(btnCampaign, "campaign", "campaign");
  checkGUIBuilding(btnTower, "tower", "tower", "Spine");
  checkGUIBuilding(btnArena, "arena_pve", "arena");
  checkGUIBuilding(btnGuild, "guild", "club", "GameObject/Spine");
  checkGUIBuilding(btnLandWar, "land_war", "land_war", "Spine");
  checkGUIBuilding(btnMysteryLand, "mystery_land", "mystery_land", "Spine");
  checkGUIBuilding(btnCreationTower, "creation_tower", "creation_tower", "Spine Creation Tower");
  checkGUIBuilding(btnBlacksmith, "black_smith", "forge");
  checkGUIBuilding(btnSummon, "summon", "summon");
  checkGUIBuilding(btnWishingWheel, "wishing_wheel", "wishing_wheel", "Spine Spin");
}

void HomeController::ShowInfoInHome() { Router().ShowInfoUserInHome(); }

void HomeController::ShopIconVipInHome() {
  // The badge is made once and reused. If cloning fails nothing is stored, so the next ShowHome
  // tries again.
  if (!vipIconTitle) {
    const Ref<Node> badge = CloneScreen("main_asset", "VipIconTitle", transformVip);
    if (!badge) return;
    vipIconTitle = badge->Get<VipIconTitle>();
    dicNotify[Enums::RedDotNotify::Vip] = vipIconTitle->TransformNotify();
  }
  vipIconTitle->InitData(VipIconTitle::kOwnLevel, {});
  DispatchNotify(Enums::RedDotNotify::Vip, VipHelper::CheckNotify(), true);
}

void HomeController::addAnimation() {
  // ShowHome may run twice without a HideHome between; the flag keeps a second set of delays from
  // starting.
  if (std::exchange(isPlayAnimationButtonHome, true)) return;
  for (const Ref<Node>& moving : transformsMoving) {
    // A separate random wait from 0 to 2 for each node keeps them from bobbing in step.
    const float delay = Random::Global().Range(0.0f, kLongestFloatDelay);
    const Action<> start = [moving] { moving->Get<Animator>()->Play("FlyUpDown", true); };
    floatingDelays.push_back(StartRoutine(GameUtilities::DelayFunction(delay, start)));
  }
}

void HomeController::removeAnimation() {
  isPlayAnimationButtonHome = false;
  // Pending starts are stopped before the animators, or a late one could set a node moving in the
  // hidden town.
  for (RoutineHandle& delay : floatingDelays) delay.Stop();
  floatingDelays.clear();
  for (const Ref<Node>& moving : transformsMoving) moving->Get<Animator>()->Stop();
}

void HomeController::SetScrollHomeMax() {
  if (scrollerHorizontal) scrollerHorizontal->MoveToMax();
}

void HomeController::SetScrollHomeMin() {
  if (scrollerHorizontal) scrollerHorizontal->MoveToMin();
}

void HomeController::SetScrollHomePosition(float pos) {
  if (scrollerHorizontal) scrollerHorizontal->MoveToPosition(pos);
}

void HomeController::SetSizeBgBottomRight(int width) { imageBottomRight->SetWidth(static_cast<float>(width)); }

// The two orders are independent: passing -1 and 5 restores the front and sets the circle to 5.
void HomeController::ChangeLayerCampaign(int orderFront, int orderCircle) {
  canvasCampaignFront->SetSortingOrder(orderFront == kDefaultOrder ? defaultCampaignFront : orderFront);
  sortCampaignCircle->SetSortingOrder(orderCircle == kDefaultOrder ? defaultCampaignCircle : orderCircle);
}

}  // namespace vorn
