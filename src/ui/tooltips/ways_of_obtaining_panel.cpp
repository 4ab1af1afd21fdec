/*
 * Lists the modules that give an item beside its tooltip, and leads to the one chosen. `Toggle`
 * builds the rows and slides the main panel aside, and only at the end of that slide does `reveal`
 * show this panel. A click on a row goes through `gotoModule`, which opens the module and then
 * closes the tooltip and the bag.
 */
#include "ui/tooltips/ways_of_obtaining_panel.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"
#include "ui/tooltips/tooltip_config_way_of_obtaining.h"

namespace vorn {

REGISTER_COMPONENT(WaysOfObtainingPanel)

namespace {

constexpr float kAsideX = -200;
constexpr float kSlideSeconds = 0.15f;
constexpr float kGrowSeconds = 0.2f;

void gotoModule(const std::string& module, const Action<>& closeTooltip) {
  // First, or it would sweep away the bubble with which a locked module answers.
  PopupController::Instance().HideAllPopup();
  TooltipConfigWayOfObtaining::OpenModuleByName(module);
  PlayButtonSound();
  closeTooltip();
  MainGameController::Instance().HideBagItemForAnotherScreen();
}

}  // namespace

void WaysOfObtainingPanel::Reset(const Ref<Node>& mainPanel) {
  // A slide still under way would go on moving the main panel after it was put back, and its end
  // would reveal this panel for the new item.
  Tweens::KillOf(mainPanel);
  mainPanel->SetLocalPosition({});
  SetActive(false);
}

bool WaysOfObtainingPanel::Toggle(const Ref<Node>& mainPanel, const std::vector<std::string>& modules,
                                  const Action<>& closeTooltip) {
  PlayButtonSound();
  if (ActiveSelf()) {
    SetActive(false);
    Tweens::MoveLocalX(mainPanel, 0, kSlideSeconds);
    return false;
  }
  // The rows of the last opening are still there and would otherwise pile up.
  transContainerObtain->DestroyChildren();
  for (const std::string& module : modules) {
    const Ref<Node> row = PrefabsHelper::CloneGameObject(prefabWayOfObtianItem, transContainerObtain);
    row->SetName(module);
    row->GetInChildren<Text>(/*includeInactive=*/true)->SetText(Localised(module));
    // The handler keeps its own copies, as it runs long after the references passed to `Toggle`
    // have ended.
    row->Get<Button>()->OnClick += [module, closeTooltip] { gotoModule(module, closeTooltip); };
  }
  Tweens::MoveLocalX(mainPanel, kAsideX, kSlideSeconds).OnComplete(Bind(this, &WaysOfObtainingPanel::reveal));
  return true;
}

void WaysOfObtainingPanel::reveal() {
  SetActive(true);
  // An earlier opening left the scale at 1, from which there would be nothing to grow.
  GetNode()->SetScale(0);
  Tweens::Scale(GetNode(), 1, kGrowSeconds);
}

}  // namespace vorn
