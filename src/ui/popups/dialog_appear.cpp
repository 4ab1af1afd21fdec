/*
 * Ties a dialog's fade and its optional animation to being enabled and disabled.
 */
#include "ui/popups/dialog_appear.h"

#include "engine/anim/animator.h"
#include "engine/scene/canvas.h"

namespace vorn {

REGISTER_COMPONENT(DialogAppear)

namespace {

constexpr float kDelaySeconds = 0.1f;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

void DialogAppear::OnEnable() {
  canvasGroup->SetAlpha(0);
  fade = Tweens::Fade(canvasGroup, 1, kFadeSeconds).SetDelay(kDelaySeconds);
  if (!spineUI) return;
  spineUI->Play("start");
  spineUI->Queue("normal", /*looping=*/true);
}

void DialogAppear::OnDisable() {
  // The fade is killed first, or one still running would raise the alpha again after the reset.
  fade.Kill();
  canvasGroup->SetAlpha(0);
  if (spineUI) spineUI->Stop();
}

}  // namespace vorn
