#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "app/screen_showing.h"
#include "engine/scene/canvas.h"
#include "engine/scene/stage.h"
#include "ui/popup_controller.h"

namespace vorn {

/// The names of the open screens that stand over a battle: whatever a slot holds, anywhere in the stage, and whatever
/// stands on the popup canvas, however it came there, but those that stay for it. One that nothing registered stands
/// there too, as nothing makes it give way.
inline std::vector<std::string> OverTheBattle() {
  std::vector<Ref<Node>> open;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<ScreenShowing>& held : root->GetAllInChildren<ScreenShowing>()) open.push_back(held->GetNode());
  }
  if (const Ref<PopupController> popups = PopupController::FindInstance()) {
    for (const Ref<Node>& child : popups->canvas->GetNode()->Children()) {
      if (std::ranges::find(open, child) == open.end()) open.push_back(child);
    }
  }
  std::vector<std::string> over;
  for (const Ref<Node>& node : open) {
    if (!node->ActiveInTree()) continue;
    const ScreenRegistry::Entry* entry = ScreenRegistry::Of(node);
    if (!entry || !entry->StaysForBattle()) over.push_back(node->Name());
  }
  return over;
}

}  // namespace vorn
