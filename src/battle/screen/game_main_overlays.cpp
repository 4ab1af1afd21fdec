// What lies over the battle: banners, floating numbers, the help and the emoji.

#include <algorithm>
#include <limits>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/chat_emo_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/hit_widgets.h"
#include "boot/asset_bundle_helper.h"
#include "boot/prefabs_helper.h"
#include "campaign/help/help_game_play.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/video_player.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"
#include "ui/widgets/item_floating.h"

namespace vorn {
namespace {

// Banners are cloned once and kept hidden; showing one means activating it, and its animation's
// end hides it again. Hit numbers come from a pool and share one stack per side, so that quick
// hits do not cover each other. Opening the help hides the panels, stops the turn timer and tells
// the rules; closing it goes through resumeAfterHelp, which restarts the timer only if it had been
// running. An emote shows either a picture, which a loop count ends, or a text bubble, which a
// tween hides.
constexpr float kBannerScale = 1.2f;
// Order within the effect layer, used for the banners that inFront gives a canvas of their own.
constexpr int kBannerOrder = 100;
// Critical numbers are drawn at scale 1, so a plain one has three fifths of their size.
constexpr float kPlainNumberScale = 0.6f;
// How far a critical loss moves sideways, in the units of its position.
constexpr float kCriticalShift = 0.5f;
/// Numbers of one side that come up within this time of the first of them stand one above another.
constexpr double kNumberStackSeconds = 0.3;
/// Half the height that a number of each kind is drawn, in world units at scale 1, and the space between two.
constexpr float kLossHalfHeight = 0.58f;
constexpr float kGainHalfHeight = 0.42f;
constexpr float kNumberGap = 0.06f;
// A picture emote is hidden at the end of this many loops.
constexpr int kEmotionLoops = 3;
// Seconds that a text bubble stays up, counted from the latest one on its side.
constexpr float kBubbleTime = 2;
// The tutorial's steps from the first battle's end, at which it shows the help itself.
constexpr int kFirstHelpStep = 1091;
constexpr int kLastHelpStep = 1099;

/// Hidden, and hides itself again after each showing. Empty without its template.
Ref<Node> cloneBanner(const char* name, const Ref<Node>& parent) {
  // The bundle itself may be absent, which is handled like a missing template.
  const Shared<Bundle> bundle =
      AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::TEXT_EFFECT_GAMEPLAY);
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(name) : nullptr;
  if (!prefab) {
    Log::Warning("The banner {} is missing", name);
    // An empty node rather than null lets the callers switch the banner on and off without a
    // check.
    return Node::Create(name, parent);
  }
  const Ref<Node> banner = PrefabsHelper::CloneGameObject(prefab, parent, kBannerScale);
  banner->SetLocalPosition({});
  // Bound to the banner and not to the screen. Becoming inactive again is also what lets
  // ShowEffectKO play the banner another time.
  banner->GetInChildren<HandleEventAnimation>(true)->HandleEnd = Bind(banner, &Node::SetActive, false);
  banner->SetActive(false);
  return banner;
}

// Gives the banner its own canvas, so that its layer and order are set apart from its parent's. It
// returns the same node so that the call can wrap cloneBanner.
Ref<Node> inFront(const Ref<Node>& banner) {
  const Ref<Canvas> canvas = banner->GetOrAdd<Canvas>();
  canvas->SetSortingLayer(GameConstants::LAYER_EFFECT);
  canvas->SetSortingOrder(kBannerOrder);
  return banner;
}

void announce(const Ref<Node>& banner, const char* sound) {
  SoundController::Instance().PlaySoundEffect(sound);
  banner->SetActive(true);
}

// The first match in list order wins, and an empty string means that there was none.
std::string firstStartingWith(const std::vector<std::string>& texts, std::string_view prefix) {
  for (const std::string& text : texts) {
    if (text.starts_with(prefix)) return text;
  }
  return "";
}

}  // namespace

// Has to run before any banner is played, as the play methods use these nodes unchecked. The first
// three hang from the screen's node and are raised by inFront, while the last two belong to the
// given center and keep its drawing order.
void GameMainBasic::initTextEffectGamePlay(const Ref<Node>& center) {
  animationReadyGame = inFront(cloneBanner("EffectReadyGame", GetNode()));
  animationKO = inFront(cloneBanner("EffectKO", GetNode()));
  animationHalfTime = inFront(cloneBanner("EffectHalfTime", GetNode()));
  animationSummon = cloneBanner("EffectSummon", center);
  animationUltimate = cloneBanner("EffectUltimate", center);
}

void GameMainBasic::playEffectAndSoundReadyGame() { announce(animationReadyGame, SoundConstant::START_GAME_PLAY); }

void GameMainBasic::ShowEffectKO() {
  // A second call while the banner is still up neither restarts it nor repeats the sound.
  if (!animationKO->ActiveSelf()) announce(animationKO, SoundConstant::START_GAME_PLAY);
}

void GameMainBasic::playEffectAndSoundSummon() { announce(animationSummon, SoundConstant::SUMMON_GAME_PLAY); }

void GameMainBasic::playEffectAndSoundHalfTime() { animationHalfTime->SetActive(true); }

void GameMainBasic::playEffectAndSoundUltimate() { announce(animationUltimate, SoundConstant::ULTIMATE); }

// Places a number clear of those just shown on its side. Two plain losses at y 2 within the
// stacking time: half the height is 0.6 * 0.58 = 0.348, so the first has its top at 2.348, and the
// second is lifted to 2.348 + 0.06 + 0.348 = 2.756, with its top at 3.104.
void GameMainBasic::ShowEffectHitPoint(int64_t point, const UserController* userController, const std::string& prefix,
                                       Vec2 position, bool isCrit) {
  const bool isLoss = prefix == GameConstants::TYPE_BLOOD;
  const Ref<Node> number = PoolGamePlayController::Instance().GetGameObjectByName(
      isLoss ? NamePrefabConstant::PrefabEffectHitTextTypeA : NamePrefabConstant::PrefabEffectHitText);
  // Leaves before the stack is touched, so a number that is not drawn takes up no room.
  if (!number) return;
  const float scale = isCrit ? 1 : kPlainNumberScale;
  const Ref<Node> container = userController ? userController->TransformPetContainer : nullptr;
  // A number without a fighter or container counts as the right side.
  const bool isRight = !container || container->Name().find("Right") != std::string::npos;
  NumberStack& stack = numberStacks[isRight ? 1 : 0];
  const float halfHeight = scale * (isLoss ? kLossHalfHeight : kGainHalfHeight);
  // The time runs from the first number of the stack and later ones do not extend it, so a long
  // series starts again at its own height instead of climbing on.
  if (Clock::Time() - stack.startedAt > kNumberStackSeconds) {
    stack = {.startedAt = Clock::Time(), .top = std::numeric_limits<float>::lowest()};
  } else {
    // Only ever lifts the number; one that already stands above the stack keeps its place.
    position.y = std::max(position.y, stack.top + kNumberGap + halfHeight);
  }
  stack.top = position.y + halfHeight;
  // Gains are neither mirrored nor shifted, so both sides draw them alike.
  if (!isLoss) {
    number->SetScale(scale);
    number->SetPosition(position);
    return number->Get<EffectHitText>()->ShowText(point, GamePlayAtlas, prefix);
  }

  // Losses are mirrored on the left by a negative x scale. A critical one also moves against the
  // outward direction: 0.5 to lower x on the right, 0.5 to higher x on the left.
  const float outwards = isRight ? 1 : -1;
  if (isCrit) position.x -= outwards * kCriticalShift;
  number->SetScale({outwards * scale, scale});
  number->SetPosition(position);
  number->Get<EffectHitTextTypeA>()->ShowText(point, GamePlayAtlas, prefix, isRight);
}

std::string GameMainBasic::getEffectNameFromAnimation(const std::vector<std::string>& data) {
  return firstStartingWith(data, "eff_");
}

// "hit_40" splits at the underscore into "hit" and "40" and gives 40. The prefix guarantees that a
// second part exists, and a list without such an entry gives 0.
int GameMainBasic::getHitPercentFromAnimation(const std::vector<std::string>& data) {
  const std::string hit = firstStartingWith(data, "hit_");
  return hit.empty() ? 0 : GameUtilities::ParseStringToInt(Utf8::Split(hit, '_')[1]).Value();
}

// Opens the help unless something rules it out: tutorial steps 1 to 1090, a clip still attached,
// or help already open. After the battle's end it opens only in steps 1091 to 1099, and not over
// the result popup.
void GameMainBasic::onShowHelp() {
  const int step = TutorialState::STEP_TUTORIAL;
  if ((step >= 1 && step < kFirstHelpStep) || videoPlayeHelp || helpPlaying) return;
  if (IsEndGame && (step < kFirstHelpStep || step > kLastHelpStep)) return;
  if (PopupController::Instance().CheckIsShowEndGame()) return;

  helpPlaying = true;
  btnHelp->SetActive(false);
  animationKO->SetActive(false);
  animationReadyGame->SetActive(false);
  btnSkipHelp->SetActive(true);
  showPanels(false);
  OnClickShowHelp();
  // Must be read before stopTimer. It remembers whether the clock was running, so that closing the
  // help does not start one that was already still.
  lastTimerPlaying = timerRunning && tweenerTimer.IsActive();
  stopTimer();
  SendServerShowHelp(true);
  initClipHelp();
}

void GameMainBasic::showPanels(bool shown) {
  sideLeft.TransformPetAvatar->SetActive(shown);
  sideRight.TransformPetAvatar->SetActive(shown);
  canvasPlayerIndex->SetActive(shown);
}

void GameMainBasic::initClipHelp() {
  showButtonClipHelp();
  canvasPlayerIndex->SetActive(false);
  // ActionClose is static and belongs to the help, not to this screen, so it is bound anew at each
  // opening.
  HelpGamePlay::ActionClose = Bind(this, &GameMainBasic::onNextHelp);
  // The first page is used up here: after an opening at the clock page, the next one starts at
  // page 0 again.
  MainGameController::Instance().ShowHelpGamePlay(Bind(this, &GameMainBasic::showButtonClipHelp),
                                                  std::exchange(helpFirstPage, 0));
}

// Offers the clock lesson outside the tutorial, where the step is -1. A visible help button also
// means that the help is not open, since onShowHelp hides it.
void GameMainBasic::offerClockHelp() {
  if (TutorialState::STEP_TUTORIAL != -1 || !btnHelp->ActiveSelf() || IsEndGame) return;
  if (GameUtilities::GetIntPref(HelpGamePlay::kClockLessonDue, 0, true) == 0) return;
  // The mark is removed before the help opens, so the lesson is not offered again until something
  // sets it anew.
  GameUtilities::RemovePref(HelpGamePlay::kClockLessonDue, true);
  // Has to be set before onShowHelp, which passes it on through initClipHelp.
  helpFirstPage = HelpGamePlay::kClock;
  onShowHelp();
}

// Despite its name: the help's own close action and the skip button stay the only ways out.
void GameMainBasic::showButtonClipHelp() {
  btnNextHelp->SetActive(false);
  btnReplayHelp->SetActive(false);
}

void GameMainBasic::hideButtonClipHelp() {
  btnSkipHelp->SetActive(false);
  showButtonClipHelp();
}

// Undoes onShowHelp: the panels return, the help closes, and the rules and the timer are told to
// go on. Until helpPlaying is cleared, the help cannot be opened again.
void GameMainBasic::onNextHelp() {
  showPanels(true);
  hideButtonClipHelp();
  helpPlaying = false;
  MainGameController::Instance().HideHelpGamePlay();
  resumeAfterHelp();
  OnClickNextHelp();
}

void GameMainBasic::onReplayHelp() {
  hideButtonClipHelp();
  // hideButtonClipHelp has just hidden the skip button too, and the replay needs it back.
  btnSkipHelp->SetActive(true);
  MainGameController::Instance().ReplayHelpGamePlay();
}

void GameMainBasic::onCloseHelp() {
  transformHelp->SetActive(false);
  resumeAfterHelp();
}

// The rules hear that the help is closed even when there is no timer to resume.
void GameMainBasic::resumeAfterHelp() {
  SendServerShowHelp(false);
  if (lastTimerPlaying) resumeTimer();
}

// While the clip is attached, the set videoPlayeHelp keeps onShowHelp from opening the help;
// removeClip lifts that.
void GameMainBasic::attachClip(const Ref<VideoPlayer>& player) {
  videoPlayeHelp = player;
  player->OnStarted += Bind(this, &GameMainBasic::onStarted);
  player->OnFrameReady += Bind(this, &GameMainBasic::onFrameReady);
  player->OnEnd += Bind(this, &GameMainBasic::onEndVideo);
  player->OnError += Bind(this, &GameMainBasic::onErrorReceived);
}

void GameMainBasic::removeClip() {
  // The field is emptied before the component is removed, so a second call does nothing.
  if (const Ref<VideoPlayer> player = std::exchange(videoPlayeHelp, nullptr)) player->RemoveComponent();
}

void GameMainBasic::onStarted() { videoPlayeHelp->SetAlpha(1); }

void GameMainBasic::onFrameReady(int64_t frameIdx) { Log::Debug("frame {}", frameIdx); }

void GameMainBasic::onEndVideo() { showButtonClipHelp(); }

void GameMainBasic::onErrorReceived(const std::string& message) {
  Log::Warning("[VideoPlayer] Play Movie Error: {} ({})", message, videoPlayeHelp->Url());
}

void GameMainBasic::showChatEmoji() { chatEmoGamePlay->ShowEmoji(); }

void GameMainBasic::onChatEmotionHandler(const RealtimeObject& response) {
  Log::Debug("onChatEmotionHandler {}", response.ToJson());
  const Shared<UserController> sender = GetUserControllerByName(response.GetString(ServerKey::SENDER));
  // An emote from an unknown sender, or for a side without an emotion skeleton, is dropped.
  if (!sender || !sender->EmotionChat) return;
  // The side is told by comparing skeletons. Its loop count then starts at 0, so a new picture
  // gets its full number of loops even if it replaces one half played.
  const bool isLeft = sender->EmotionChat == sideLeft.EmotionChat;
  (isLeft ? countLoopEmoLeft : countLoopEmoRight) = 0;

  const std::string id = response.GetString(ServerKey::ID);
  // A positive number is a picture: "12" selects the skin "12" and the animation "emotion_12". Any
  // other id is taken as a text key for the bubble.
  const bool isPicture = GameUtilities::ParseStringToInt(id) > 0;
  // One is switched on as the other goes off, so a side never shows a picture and a bubble
  // together.
  sender->EmotionChat->SetActive(isPicture);
  sender->BubbleChat->SetActive(!isPicture);
  if (isPicture) {
    sender->EmotionChat->SetSkin(id);
    return sender->EmotionChat->Animation()->Play("emotion_" + id, true);
  }
  sender->BubbleChat->GetInChildren<Text>()->SetKey(id);
  // A tween, because the screen's routines end whenever a turn is cut short.
  Tween& hiding = isLeft ? enumeratorTimerBubbleChatLeft : enumeratorTimerBubbleChatRight;
  // Without this, the previous bubble's tween would hide the new one early: after bubbles at 0 and
  // 1.5 seconds, the second would vanish at 2 instead of 3.5.
  hiding.Kill();
  hiding = Tweens::Delay(this, kBubbleTime, Bind(sender->BubbleChat, &Node::SetActive, false));
}

void GameMainBasic::onEndEmotionLeft() { countEmotionLoop(sideLeft.EmotionChat, countLoopEmoLeft); }

void GameMainBasic::onEndEmotionRight() { countEmotionLoop(sideRight.EmotionChat, countLoopEmoRight); }

// Called at the end of each loop with that side's counter. The first two calls only count; the
// third resets the counter for the next emote, stops the animation and hides the picture.
void GameMainBasic::countEmotionLoop(const Ref<Skeleton>& emotion, int& loops) {
  if (++loops < kEmotionLoops) return;
  loops = 0;
  emotion->Animation()->Stop();
  emotion->SetActive(false);
}

}  // namespace vorn
