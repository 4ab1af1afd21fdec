/*
 * Shows the new level in two stages: `ShowLevelUp` hides everything and asks the server for the
 * gifts, and the answer starts the celebration and, if it holds gifts, their panel. The
 * `celebrate` routine sets the pace, from the opening animations to the moment when a tap may
 * close the popup and the moment when it closes by itself.
 */
#include "ui/popups/level_up.h"

#include "app/reload.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(LevelUp)
ON_RELOAD(LevelUp::DisposeEvent)

namespace {

constexpr float kTitleStartScale = 0.3f;
constexpr float kTitleSeconds = 0.8f;
constexpr float kUnfoldingSpeed = 0.8f;
constexpr float kSlideSeconds = 0.5f;
constexpr Vec2 kLevelStart{-5, 280};
constexpr Vec2 kLevelPlace{-5, 183};
constexpr Vec2 kGiftsStart{2, -450};
constexpr Vec2 kGiftsPlace{2, -228};
constexpr float kGiftsFadeSeconds = 0.8f;

// Seconds after the server's answer.
constexpr float kWingsOpenAt = 0.5f;
constexpr float kGiftsAt = 0.8f;
constexpr float kClosableAt = 1.5f;
constexpr float kClosesAt = 5.5f;

}  // namespace

void LevelUp::ShowLevelUp(int level) {
  // Stops the countdown of an earlier showing, which could otherwise close this one.
  StopAllRoutines();
  txtLevel->SetText(std::to_string(level));
  faderLevel->SetAlpha(0);
  transTitle->SetActive(false);
  effectWings->SetActive(false);
  effectKhung->SetActive(false);
  transGiftFeature->SetActive(false);
  GameUtilities::ClearTransform(transGiftContainer);
  ServiceHelper::Instance().OnGetGiftLevelUp(Bind(this, &LevelUp::OnGetGiftComplete));
}

void LevelUp::OnGetGiftComplete(const std::string& text) {
  // Starts whatever the answer says: with a code other than 1 the level is still celebrated and
  // the popup can still close, only without gifts.
  StartRoutine(celebrate());
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt("code") == 1) showGifts(answer.GetDictionary("data").GetDictionary("gift"));
}

Routine LevelUp::celebrate() {
  canClose = false;
  transTitle->SetActive(true);
  transTitle->SetScale(kTitleStartScale);
  Tweens::Scale(transTitle, 1, kTitleSeconds).SetEase(Ease::OutElastic);
  for (const Ref<Animator>& effect : {effectWings, effectKhung}) {
    effect->SetActive(true);
    effect->Play("begin");
  }
  effectWings->SetTimeScale(kUnfoldingSpeed);
  txtLevel->GetNode()->SetLocalPosition(kLevelStart);
  Tweens::MoveLocal(txtLevel->GetNode(), kLevelPlace, kSlideSeconds);
  faderLevel->FadeIn(kSlideSeconds);

  co_await Seconds(kWingsOpenAt);
  effectWings->SetTimeScale(1);
  effectWings->Play("end", /*looping=*/true);
  // The constants count from the answer, so each wait is a difference: 0.5, then 1.0, then 4.0
  // seconds, which reaches 1.5 and 5.5.
  co_await Seconds(kClosableAt - kWingsOpenAt);
  canClose = true;
  co_await Seconds(kClosesAt - kClosableAt);
  OnCloseLevelUp();
}

void LevelUp::showGifts(const JsonMap& gifts) {
  transGiftFeature->SetLocalPosition(kGiftsStart);
  canvasFaderGiftFeature->SetAlpha(0);
  // Active from now on but transparent and below its place, until `slideGiftsIn` brings it up 0.8
  // seconds later.
  transGiftFeature->SetActive(true);
  GiftManager::Instance().ShowItemGift(gifts, transGiftContainer, /*addGift=*/true, "level_up");
  GameExtension::Wait(this, kGiftsAt, Bind(this, &LevelUp::slideGiftsIn));
}

void LevelUp::slideGiftsIn() {
  canvasFaderGiftFeature->FadeIn(kGiftsFadeSeconds);
  Tweens::MoveLocal(transGiftFeature, kGiftsPlace, kSlideSeconds).SetEase(Ease::OutBack);
}

void LevelUp::OnPointerDown(const PointerEvent&) {
  // A tap in the first 1.5 seconds of the celebration is ignored.
  if (canClose) OnCloseLevelUp();
}

void LevelUp::OnCloseLevelUp() {
  SetActive(false);
  // `Take` empties the static action before it runs, so a second close does not repeat it.
  OnClose.Take()();
}

}  // namespace vorn
