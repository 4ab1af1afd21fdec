#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Button;
class Text;
class TimerController;

/// The popup that advertises a new server, with the time left of its promotion. It registers no back action.
class PromotionNewServer : public BasicModule {
 public:
  static constexpr const char* kEvent = "new_server_promotion";

  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void Init();
  /// The close button.
  void onClose();
  /// Closes without a sound.
  void OnClose_Editor();

 private:
  void OnCreate() override;
  void showTime(int seconds);
  void onTimeEnd();
  void close();

  Ref<Button> btnClose;
  Ref<Text> txtTimeRemain;
  FIELDS(btnClose, txtTimeRemain)
  OPERATIONS(OnClose_Editor)

  Ref<TimerController> timerController;
  std::string strTime;
};

}  // namespace vorn
