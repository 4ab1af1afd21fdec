/*
 * Opens, replays and closes a battle's help on behalf of the main controller. The screen is cloned
 * at the first opening and filled anew by InitData at each one, while replaying and hiding do
 * nothing to a help that was never created.
 */
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "campaign/help/help_game_play.h"
#include "core/constants/name_asset_bundle.h"

namespace vorn {

void MainGameController::ShowHelpGamePlay(Action<> onClose, int firstPage) {
  ScreenRegistry::Register(helpGamePlay,
                           {.close = RouterStep(&MainGameController::HideHelpGamePlay), .counted = false});
  if (!helpGamePlay) {
    const Ref<Node> created = CloneScreen(NameAssetBundle::GAME_PLAY, "HelpGamePlay", GetNode());
    // When the clone fails, nothing is shown and `onClose` is dropped without being run.
    if (!created) return;
    helpGamePlay = created->Get<HelpGamePlay>();
  }
  helpGamePlay.Show();
  helpGamePlay->InitData(std::move(onClose), static_cast<HelpGamePlay::Page>(firstPage));
}

void MainGameController::ReplayHelpGamePlay() {
  if (helpGamePlay) helpGamePlay->Replay();
}

void MainGameController::HideHelpGamePlay() {
  // The help clears its content and leaves the back key's handling before its node is hidden.
  if (helpGamePlay) helpGamePlay->HideHelp();
  helpGamePlay.Hide();
}

SCREEN_WITHOUT_ROUTE(HelpGamePlay, "a battle's help button, and the tutorial",
                     {"Tower",
                      {"MainGameController/Canvas/Node/btnStart", "PopupLineUp/Window/Panel/Body/Actions/btnOkay",
                       "CanvasHelp/Button"}})

}  // namespace vorn
