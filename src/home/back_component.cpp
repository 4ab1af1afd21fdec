/*
 * Plays the button sound and then runs the back or help action given to InitData, which has to be
 * called before either button is used.
 */
#include "home/back_component.h"

#include "app/sound_controller.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"

namespace vorn {

REGISTER_COMPONENT(BackComponent)

void BackComponent::InitData(Action<> back, Action<> help, int canvasOrder) {
  actionBack = std::move(back);
  actionHelp = std::move(help);
  btnHelp->SetActive(!actionHelp.Empty());
  canvas->SetSortingOrder(canvasOrder);
}

void BackComponent::onBack() {
  PlayButtonSound();
  actionBack();
}

void BackComponent::onHelp() {
  PlayButtonSound();
  actionHelp();
}

}  // namespace vorn
