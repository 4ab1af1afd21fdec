// The clip that opens the game for a new account.

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/timer_controller.h"
#include "core/vorn_logger.h"
#include "engine/anim/video_player.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"

namespace vorn {
namespace {

constexpr const char* kClip = "StreamingAssets/IntroClip/Intro0001.mp4";
// In seconds from onStarted, like kHideSplashDelay: home goes at 0.1 and the loading screen at
// 0.5, so home is already hidden when the loading screen lifts.
constexpr float kHideHomeDelay = 0.1f;
constexpr float kHideSplashDelay = 0.5f;
constexpr float kSkipDelay = 1;

}  // namespace

void TutorialController::SetAssetData(const Shared<Bundle>&) {
  // Past kFightEnds the player gets no URL, as the clip is behind such an account; kFightEnds
  // itself still sets it. The bundle passed in is not read.
  if (STEP_TUTORIAL > TutorialStep::kFightEnds) return;
  videoPlayer_Step3->SetUrl(kClip);
  Log::Debug("path {}", kClip);
}

void TutorialController::showIntro() {
  onShowStep3();
  initVideoClip();
}

void TutorialController::onShowStep3() {
  HideAllStep();
  goStep3->SetActive(true);
  // Both stay hidden until playVideo has let kSkipDelay pass after the start of the clip.
  btnSkipStep3->SetActive(false);
  goTapOnStep3->SetActive(false);
}

void TutorialController::initVideoClip() {
  Log::Debug("initVideoClip");
  VideoPlayer& video = *videoPlayer_Step3;
  // The handlers are bound before Prepare, so that an error while the clip is being prepared
  // already reaches onErrorReceived. The picture stays transparent until playVideo finds the clip
  // prepared.
  video.OnFrameReady = Bind(this, &TutorialController::onFrameReady);
  video.OnEnd = Bind(this, &TutorialController::onEndVideo);
  video.OnStarted = Bind(this, &TutorialController::onStarted);
  video.OnError = Bind(this, &TutorialController::onErrorReceived);
  video.SetAlpha(0);
  video.Prepare();
  StartRoutine(playVideo());
}

Routine TutorialController::playVideo() {
  co_await Until([this] { return videoPlayer_Step3->IsPrepared(); });
  videoPlayer_Step3->SetAlpha(1);
  VornSDKController::Instance().LogEvent("newbie_b01_view_intro");
  try {
    videoPlayer_Step3->Play();
  } catch (const std::exception& error) {
    Log::Warning("e ne {}", GameExtension::TraceOf(error));
    // A clip that cannot start takes the same way out as one that has ended, and returning here
    // keeps the skip button from appearing afterwards.
    co_return onEndVideo();
  }
  co_await Seconds(kSkipDelay);
  btnSkipStep3->SetActive(true);
  goTapOnStep3->SetActive(true);
}

// The waits end with the clip, so that one that fails early cannot uncover the fight while it loads.
void TutorialController::onStarted() {
  videoPlayer_Step3->SetAlpha(1);
  GameExtension::Wait(videoPlayer_Step3, kHideHomeDelay, [] { MainGameController::Instance().HideHome(); });
  GameExtension::Wait(videoPlayer_Step3, kHideSplashDelay, [] { LoadingController::Instance().HideLoadingForScene(); });
}

void TutorialController::onFrameReady(int64_t frameIdx) { Log::Debug("frameIdx {}", frameIdx); }

void TutorialController::onErrorReceived(const std::string& message) {
  Log::Warning("The intro cannot be played: {}", message);
  onEndVideo();
}

// The clip's end, an error and a failed Play all come here. With the handlers cleared, a later
// event of the player cannot run finishVideoClip a second time.
void TutorialController::onEndVideo() {
  Log::Debug("onEndVideo ");
  VideoPlayer& video = *videoPlayer_Step3;
  video.Stop();
  video.OnFrameReady.Clear();
  video.OnEnd.Clear();
  video.OnStarted.Clear();
  video.OnError.Clear();
  VornSDKController::Instance().LogEvent("newbie_b01_view_intro_finish_video");
  finishVideoClip();
}

void TutorialController::onSkipStep3() {
  VornSDKController::Instance().LogEvent("newbie_b01_view_intro_skip_video");
  finishVideoClip();
}

void TutorialController::finishVideoClip() {
  // Raised only around ShowHome; anything that left between the two assignments would keep it set.
  SoundController::LOCK_CHANGE_SOUND_MUSIC = true;
  MainGameController::Instance().ShowHome();
  SoundController::LOCK_CHANGE_SOUND_MUSIC = false;
  // ShowStepTutorial takes no step as an argument, so the new one is set before it is called.
  SetStep(TutorialStep::kLaunchFight);
  ShowStepTutorial();
}

}  // namespace vorn
