#include "app/basic_module.h"

#include "app/main_game_controller.h"
#include "engine/scene/canvas.h"

namespace vorn {

REGISTER_COMPONENT(BasicModule)

void BasicModule::AddActionBack(const Action<>& action) {
  removeActionBack(action);
  listAction.push_back(action);
  std::erase(MainGameController::QueueModule, Ref(this));
  MainGameController::QueueModule.emplace_back(this);
}

void BasicModule::removeActionBack(const Action<>& action) { std::erase(listAction, action); }

Ref<Canvas> BasicModule::GetBasicCanvas() const { return BasicCanvas ? BasicCanvas : GetComponent<Canvas>(); }

void BasicModule::checkAction() {
  if (listAction.empty()) return;
  const Action<> top = std::move(listAction.back());
  listAction.pop_back();
  top();
}

void BasicModule::removeModule() {
  listAction.clear();
  std::erase(MainGameController::QueueModule, Ref(this));
}

}  // namespace vorn
