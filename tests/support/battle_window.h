#pragma once

#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "app/screen_showing.h"
#include "engine/scene/stage.h"

namespace vorn {

/// The names of the open screens that stand over a battle: whatever a slot holds, anywhere in the stage, but those that
/// stay for it. One that nothing registered stands there too, as nothing makes it give way.
inline std::vector<std::string> OverTheBattle() {
  std::vector<std::string> over;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<ScreenShowing>& held : root->GetAllInChildren<ScreenShowing>()) {
      const Ref<Node> node = held->GetNode();
      if (!node->ActiveInTree()) continue;
      const ScreenRegistry::Entry* entry = ScreenRegistry::Of(node);
      if (!entry || !entry->StaysForBattle()) over.push_back(node->Name());
    }
  }
  return over;
}

}  // namespace vorn
