/*
 * Runs the menu that leads to either arena: OnCreate wires the buttons and loads the backdrop,
 * Show makes it visible, and a choice hands over to MainGameController. The live arena is first
 * checked against the server's hour. Closing drops a pending OnComplete and goes home.
 */
#include "modes/arena/arena_menu.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "core/game_static.h"
#include "core/utilities/formatting.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "modes/arena/arena_controller.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(ArenaMenu)
ON_RELOAD(ArenaMenu::DisposeEvent)

void ArenaMenu::OnCreate() {
  btnArenaPVE->OnClick += Bind(this, &ArenaMenu::onStoredTeams);
  btnArenaPVP->OnClick += Bind(this, &ArenaMenu::onLive);
  btnClose->OnClick += Bind(this, &ArenaMenu::close);
  StartRoutine(AssetURLHelper::LoadMap(ArenaController::BACKGROUND,
                                       Bind(this, [this](Sprite picture) { imageBG->SetSprite(std::move(picture)); })));
}

void ArenaMenu::OnFirstFrame() { OnComplete.Take()(); }

void ArenaMenu::Show() {
  SetActive(true);
  // Taken out before it is added, so that showing the menu twice does not register the same back
  // action twice.
  const Action<> back = Bind(this, &ArenaMenu::close);
  removeActionBack(back);
  AddActionBack(back);
}

void ArenaMenu::onStoredTeams() {
  PlayButtonSound();
  MainGameController::Instance().ShowArenaPVE();
}

/// The hours are the server's, in every environment.
void ArenaMenu::onLive() {
  PlayButtonSound();
  const int hour = GameUtilities::UnixTimeStampToDateTime(static_cast<double>(GameStatic::SERVER_TIME)).Hour;
  // Whole hours are compared: 22:59 gives 22 and passes, 23:00 gives 23 and is refused with a
  // bubble.
  if (hour > kLastLiveHour || hour < kFirstLiveHour) return PopupController::Instance().ShowAlertBubble("Chưa đến giờ");
  MainGameController::Instance().ShowArenaPVP();
}

void ArenaMenu::close() {
  PlayButtonSound();
  RemoveBasicModule();
  SetActive(false);
  OnComplete.Clear();
  MainGameController::Instance().ShowHome();
}

}  // namespace vorn
