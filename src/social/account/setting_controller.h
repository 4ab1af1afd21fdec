#pragma once

#include <vector>

#include "app/basic_module.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;

/// The settings popup: the sound, and the privacy policy and the terms of service.
class SettingController : public BasicModule {
 public:
  /// Runs once, when the popup is shown.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  void InitData();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void onChangeSound();
  void changeButtonSound(int state);
  void onShowPolicy();
  void onShowTerm();
  void onLogOut();
  void onClose();

  Ref<Button> btnClose, btnSound, btnPolicy, btnTerm, btnLogout;
  std::vector<Sprite> sprites;
  FIELDS(btnClose, btnSound, btnPolicy, btnTerm, btnLogout, sprites)

  bool haveChangeSound = false;
};

}  // namespace vorn
