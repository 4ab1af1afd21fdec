#pragma once

#include "app/basic_module.h"

namespace vorn {

class Button;
class Image;

/// Chooses between the two arenas. The live arena opens only from 18:00 to 22:59 by the server's clock.
class ArenaMenu : public BasicModule {
 public:
  static constexpr int kFirstLiveHour = 18;
  static constexpr int kLastLiveHour = 22;

  /// Runs when the menu first starts, and is cleared when it closes.
  static inline Action<> OnComplete;
  static void DisposeEvent() { OnComplete.Clear(); }

  void Show();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void onStoredTeams();
  void onLive();
  void close();

  Ref<Button> btnArenaPVE, btnArenaPVP, btnClose;
  Ref<Image> imageBG;
  FIELDS(btnArenaPVE, btnArenaPVP, btnClose, imageBG)
};

}  // namespace vorn
