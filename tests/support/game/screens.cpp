#include "tests/support/screens.h"

#include <memory>

#include "app/basic_module.h"
#include "battle/screen/game_main_basic.h"
#include "engine/scene/component_types.h"
#include "engine/scene/stage.h"

namespace vorn {
namespace {

// By the class itself: the battles' base is no registered component.
bool isScreen(const Component& component) {
  return dynamic_cast<const BasicModule*>(&component) || dynamic_cast<const GameMainBasic*>(&component);
}

}  // namespace

Screens AllScreens() {
  Screens screens;
  for (const std::string_view name : ComponentTypes::Names()) {
    const ComponentFactory factory = ComponentTypes::FactoryOf(name);
    if (!factory || name == "BasicModule") continue;
    // Only asked what it is, never attached to a node.
    const std::unique_ptr<Component> sample(factory());
    if (isScreen(*sample) && ComponentTypes::Of(*sample).name == name) screens.emplace(name);
  }
  return screens;
}

Screens OpenScreens() {
  Screens screens;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<BasicModule>& module : root->GetAllInChildren<BasicModule>()) {
      screens.emplace(ComponentTypes::Of(*module).name);
    }
    for (const Ref<GameMainBasic>& battle : root->GetAllInChildren<GameMainBasic>()) {
      screens.emplace(ComponentTypes::Of(*battle).name);
    }
  }
  return screens;
}

}  // namespace vorn
