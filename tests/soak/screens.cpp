/*
 * Collects screens by the type names of their components: AllScreens makes a sample of each
 * registered type that has a factory, and OpenScreens walks the nodes now on the stage. Both take
 * the name from ComponentTypes::Of, so that the two sets can be compared entry by entry.
 */
#include "tests/soak/screens.h"

#include <memory>

#include "app/basic_module.h"
#include "battle/screen/game_main_basic.h"
#include "engine/scene/component_types.h"
#include "engine/scene/stage.h"

namespace vorn {
namespace {

constexpr std::string_view kKinds[] = {"BasicModule", "GameMainBasic"};

bool isScreen(const ComponentType& type) {
  return std::any_of(std::begin(kKinds), std::end(kKinds), [&](std::string_view kind) { return type.IsA(kind); });
}

}  // namespace

Screens AllScreens() {
  Screens screens;
  for (const std::string_view name : ComponentTypes::Names()) {
    const ComponentFactory factory = ComponentTypes::FactoryOf(name);
    if (!factory) continue;
    // Only asked what it is, never attached to a node.
    const std::unique_ptr<Component> sample(factory());
    const ComponentType& type = ComponentTypes::Of(*sample);
    const bool isBase = std::ranges::find(kKinds, name) != std::end(kKinds);
    // A sample that reports another name than the one it was asked for is passed over, and so are
    // the two kinds themselves, which are the bases that screens are recognised by.
    if (isScreen(type) && type.name == name && !isBase) screens.emplace(name);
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
