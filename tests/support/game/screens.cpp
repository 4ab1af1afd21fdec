/*
 * Lists screens by type name: AllScreens makes a sample of each registered component that has a
 * factory and asks what it is, and OpenScreens searches the nodes on the stage. Both return sets
 * of the same names, so they can be compared directly.
 */
#include "tests/support/screens.h"

#include <memory>

#include "app/basic_module.h"
#include "battle/screen/game_main_basic.h"
#include "engine/scene/component_types.h"
#include "engine/scene/stage.h"
#include "tests/support/registered_kinds.h"

namespace vorn {
namespace {

// By the class itself: the battles' base is no registered component.
bool isScreen(const Component& component) {
  return dynamic_cast<const BasicModule*>(&component) || dynamic_cast<const GameMainBasic*>(&component);
}

}  // namespace

std::set<std::string> RegisteredKinds(const std::function<bool(const Component&)>& is) {
  std::set<std::string> kinds;
  for (const std::string_view name : ComponentTypes::Names()) {
    const ComponentFactory factory = ComponentTypes::FactoryOf(name);
    if (!factory) continue;
    const std::unique_ptr<Component> sample(factory());
    // The sample's own name must match too, so a name whose factory makes a component of another
    // name is left out.
    if (is(*sample) && ComponentTypes::Of(*sample).name == name) kinds.emplace(name);
  }
  return kinds;
}

Screens AllScreens() {
  Screens screens = RegisteredKinds(isScreen);
  // The base class passes the cast to itself, but is no screen.
  screens.erase("BasicModule");
  return screens;
}

Screens OpenScreens() {
  Screens screens;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<BasicModule>& module : root->GetAllInChildren<BasicModule>()) {
      screens.emplace(ComponentTypes::Of(*module).name);
    }
    // Battles need a search of their own because they do not derive from BasicModule.
    for (const Ref<GameMainBasic>& battle : root->GetAllInChildren<GameMainBasic>()) {
      screens.emplace(ComponentTypes::Of(*battle).name);
    }
  }
  return screens;
}

}  // namespace vorn
