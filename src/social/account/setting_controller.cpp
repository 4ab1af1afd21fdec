/*
 * Runs the settings popup: sound, policy and terms links, logout and closing. The sound button's
 * picture is never set by the press itself; the press asks the sound controller to change, and the
 * picture follows from the controller's event. Enabling subscribes to that event before asking for
 * a dispatch, so the first picture comes through the same handler.
 */
#include "social/account/setting_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/native_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_config.h"
#include "core/utilities/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace vorn {

REGISTER_COMPONENT(SettingController)
ON_RELOAD(SettingController::DisposeEvent)

void SettingController::DisposeEvent() { OnComplete.Clear(); }

void SettingController::OnCreate() {
  btnClose->OnClick += Bind(this, &SettingController::onClose);
  btnSound->OnClick += Bind(this, &SettingController::onChangeSound);
  btnLogout->OnClick += Bind(this, &SettingController::onLogOut);
  btnPolicy->OnClick += Bind(this, &SettingController::onShowPolicy);
  btnTerm->OnClick += Bind(this, &SettingController::onShowTerm);
  btnPolicy->SetActive(true);
  btnTerm->SetActive(true);
  btnLogout->SetActive(false);
}

void SettingController::OnEnable() {
  SoundController::Instance().HandleChangeSoundState += Bind(this, &SettingController::changeButtonSound);
  InitData();
}

void SettingController::OnDisable() {
  // The sound controller may already be gone when the popup is disabled, and then there is nothing
  // to unsubscribe from.
  if (const Ref<SoundController> sound = SoundController::FindInstance()) {
    sound->HandleChangeSoundState -= Bind(this, &SettingController::changeButtonSound);
  }
}

void SettingController::InitData() {
  SoundController::Instance().DispatchEvent();
  // The callback is taken out of the static field before it is called, so the next opening does
  // not run it again.
  OnComplete.Take()();
  AddActionBack(Bind(this, &SettingController::onClose));
}

void SettingController::changeButtonSound(int state) {
  // State 1 shows the first picture; any other value shows the second.
  btnSound->GetComponent<Image>()->SetSprite(
      SpriteAtlasHelper::GetSpriteByName(sprites, state == 1 ? "btnSound0001" : "btnSound0002"));
  GameUtilities::UpdateSoundStatus(state);
}

void SettingController::onChangeSound() {
  haveChangeSound = true;
  SoundController::Instance().ChangeSoundState();
}

void SettingController::onShowPolicy() { Platform::Get().Device().OpenURL(GameConfig::Links().GetString("policy")); }

void SettingController::onShowTerm() { Platform::Get().Device().OpenURL(GameConfig::Links().GetString("term")); }

void SettingController::onLogOut() {
  // Closing comes first, so a changed sound setting is saved before the logout starts.
  onClose();
  NativeHelper::Instance().LogoutBrevSDK(true);
}

void SettingController::onClose() {
  PlayButtonSound();
  MainGameController& router = MainGameController::Instance();
  router.HideSetting();
  // Saves only after a press of the sound button, and clears the flag so that a second close does
  // not save again. DestroySetting stays last, since the steps before it still use this popup.
  if (std::exchange(haveChangeSound, false)) GameUtilities::SaveSetting();
  RemoveBasicModule();
  router.DestroySetting();
}

}  // namespace vorn
