/*
 * Clones the pages and their markers once, then on each frame follows the scroll bar while the
 * pointer is held and eases it to the nearest page after release.
 */
#include "home/banner/event_page_contoller_v2.h"

#include <cmath>

#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(EventPageContollerV2)

namespace {

constexpr float kSnapSpeed = 10;

}  // namespace

void EventPageContollerV2::OnCreate() {
  for (const Ref<Node>& page : eventPageItem) page->Clone(GetNode());
  const int gaps = GetNode()->ChildCount() - 1;
  if (gaps > 0) {
    // Five pages leave four gaps, so `distance` is 0.25 and four markers join the template's
    // first.
    distance = 1 / static_cast<float>(gaps);
    for (int marker = 0; marker < gaps; ++marker) node->Clone(nodeTransform);
    const float width = node->Size().x * static_cast<float>(gaps);
    nodeTransform->SetLocalPosition({-width / 2, nodeTransform->LocalPosition().y});
  }
  listNode = nodeTransform->GetAllInChildren<Image>();
  // The container's own image is dropped so that a marker's index equals its page.
  std::erase(listNode, nodeTransform->Get<Image>());
  if (!listNode.empty()) listNode.front()->SetSprite(nodeIMG);
}

void EventPageContollerV2::Update() {
  if (Input::PointerHeld()) {
    scroll_pos = scrollBar->Value();
    isRunning = true;
    return;
  }
  // `scroll_pos` is frozen at release, so easing cannot change the page: 0.6 / 0.25 = 2.4 gives
  // page 2, target 0.5.
  const int page = distance > 0 ? static_cast<int>(std::lround(Clamp01(scroll_pos) / distance)) : 0;
  const float target = static_cast<float>(page) * distance;
  scrollBar->SetValue(Lerp(scrollBar->Value(), target, Clamp01(Clock::DeltaTime() * kSnapSpeed)));
  if (!std::exchange(isRunning, false)) return;
  textButton->SetText(fmt::format("BUTTON {}", page));
  updateNode(page);
}

void EventPageContollerV2::updateNode(int page) {
  for (int marker = 0; marker < static_cast<int>(listNode.size()); ++marker) {
    listNode[marker]->SetSprite(marker == page ? nodeIMG : nodeIMGNorm);
    listNode[marker]->SetNativeSize();
  }
}

}  // namespace vorn
