/*
 * Steps a list of sprites through an image, a sprite renderer or both. Update counts display
 * frames until a step is due, step picks the next picture by the animation type, and showFrame
 * puts it on the targets. Frame numbers count from 1, so number n is sprites[n - 1].
 */
#include "ui/widgets/sprite_sheet_helper.h"

#include "engine/assets/bundle.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(SpriteSheetHelper)

namespace {

template <class Target>
void showOpaque(const Ref<Target>& target, const std::vector<Sprite>& sprites) {
  if (!target || sprites.empty()) return;
  target->SetAlpha(1);
  target->SetSprite(sprites.front());
  target->SetActive(true);
}

}  // namespace

void SpriteSheetHelper::OnCreate() {
  if (pathRes.empty()) return;
  sprites = Resources::LoadAllSprites(pathRes);
  ShowFirstImage();
  ShowFirstImageForImage();
}

void SpriteSheetHelper::OnDisable() {
  if (!nonStop) stopAnim(false);
}

void SpriteSheetHelper::ShowFirstImage() { showOpaque(spriteRenderer, sprites); }
void SpriteSheetHelper::ShowFirstImageForImage() { showOpaque(image, sprites); }

void SpriteSheetHelper::StartAnim() {
  frame = 0;
  currentFrame = 1;
  isRunning = true;
  if (image) image->SetActive(true);
  if (spriteRenderer) spriteRenderer->SetActive(true);
}

void SpriteSheetHelper::stopAnim(bool ended) {
  isRunning = false;
  if (spriteRenderer) {
    spriteRenderer->SetSprite({});
    spriteRenderer->SetActive(false);
  }
  if (image) image->SetActive(false);
  if (ended) HandleEnd();
  if (IsAutoHide) SetActive(false);
}

void SpriteSheetHelper::Update() {
  // With speed 3 two updates only count and the third steps; at 1 or less every update steps.
  if (!isRunning || ++frame < speed) return;
  frame = 0;
  step();
}

void SpriteSheetHelper::step() {
  const bool atLast = currentFrame >= std::ssize(sprites);
  if (typeAnim == TypeAnim::PingPong) {
    // Turns at both ends: three sprites run 1, 2, 3, 2, 1, 2. A single sprite asks for frame 0,
    // which showFrame ignores.
    isNext = !atLast && (isNext || currentFrame <= 1);
    showFrame(currentFrame + (isNext ? 1 : -1));
  } else if (!atLast) {
    showFrame(currentFrame + 1);
  } else if (typeAnim == TypeAnim::Once) {
    stopAnim(true);
  } else {
    // With isRunning off, Update leaves the last picture up during the delay, until StartAnim sets
    // the flag again.
    isRunning = false;
    StartRoutine(restartLater());
  }
}

void SpriteSheetHelper::showFrame(int number) {
  if (number < 1 || number > std::ssize(sprites)) return;
  currentFrame = number;
  if (image) image->SetSprite(sprites[number - 1]);
  if (spriteRenderer) spriteRenderer->SetSprite(sprites[number - 1]);
}

Routine SpriteSheetHelper::restartLater() {
  co_await Seconds(timeDelayLoop);
  StartAnim();
}

}  // namespace vorn
