/*
 * Puts the consent question to the player and stores the answer under ALLOW_GDPR as 1 or 0. Both
 * buttons end in answer, which saves first, starts the closing animation and then calls OnClose,
 * so a listener can already read the setting.
 */
#include "boot/popup_policy.h"

#include "core/constants/prefs_constant.h"
#include "core/utilities/settings.h"
#include "engine/anim/tween.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"

namespace vorn {

REGISTER_COMPONENT(PopupPolicy);

namespace {

constexpr float kOvershoot = 1.1f;

}  // namespace

void PopupPolicy::OnCreate() {
  btnAccept->OnClick += Bind(this, &PopupPolicy::onClickAccept);
  btnDecline->OnClick += Bind(this, &PopupPolicy::onClickDecline);
}

void PopupPolicy::InitData() {
  content->SetScale(0.8f);
  Tweens::NewSequence(this)
      .Append(Tweens::Scale(content, kOvershoot, 0.25f).SetEase(Ease::OutCubic))
      .Append(Tweens::Scale(content, 1, 0.4f).SetEase(Ease::OutSine));
}

void PopupPolicy::onClickAccept() {
  Log::Debug("Accepted");
  answer(true);
}

void PopupPolicy::onClickDecline() {
  Log::Debug("NO, thanks");
  answer(false);
}

void PopupPolicy::answer(bool agreed) {
  GameUtilities::SaveDataPref(PrefsConstant::ALLOW_GDPR, agreed ? 1 : 0, false);
  // The opening animation may still be running, and it would go on changing the same scale as the
  // closing one.
  Tweens::KillOf(this);
  content->SetScale(1);
  Tweens::NewSequence(this)
      .Append(Tweens::Scale(content, kOvershoot, 0.15f).SetEase(Ease::OutSine))
      .Append(Tweens::Scale(content, 0, 0.25f).SetEase(Ease::OutSine))
      .AppendCallback(Bind(this, [this] { SetActive(false); }));
  // The popup is still visible here: it is switched off after 0.15 + 0.25 = 0.4 seconds of
  // animation.
  OnClose();
}

}  // namespace vorn
