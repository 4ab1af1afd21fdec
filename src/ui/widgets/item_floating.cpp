/*
 * Passes the end of a clip upward: the animator's event raises HandleEnd, which ItemFloating has
 * set to raise HandleAction with its own node.
 */
#include "ui/widgets/item_floating.h"

#include "engine/anim/animator.h"
#include "engine/scene/canvas.h"

namespace vorn {

REGISTER_COMPONENT(HandleEventAnimation)
REGISTER_COMPONENT(ItemFloating)

void HandleEventAnimation::OnCreate() {
  if (const Ref<Animator> animator = GetComponent<Animator>()) {
    animator->OnClipComplete += Bind(this, [this](const std::string&) { EndFrame(); });
  }
}

void ItemFloating::OnCreate() {
  // An assignment, so it replaces a handler set earlier.
  handleEventAnimation->HandleEnd = Bind(this, [this] { HandleAction(GetNode()); });
  canvas->SetSortingLayer("Game");
}

}  // namespace vorn
