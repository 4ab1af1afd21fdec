/*
 * Places children by wrapping each one's base plus the node's offset into one span. `Rebuild`
 * measures the bases; `Wrap` must run after a move of the node, so `SetOffset` calls it and
 * `LateUpdate` catches moves made elsewhere.
 */
#include "engine/ui/wrap_list.h"

#include <cmath>

namespace vorn {

REGISTER_COMPONENT(WrapList)

float WrapList::WrapInto(float position, float length) {
  if (length <= 0) return position;
  float wrapped = std::fmod(position + length / 2, length);
  // `fmod` keeps the sign of its input: with a length of 100, -130 gives -80, then 20, and returns
  // -30.
  if (wrapped < 0) wrapped += length;
  return wrapped - length / 2;
}

void WrapList::OnFirstFrame() { Rebuild(); }

void WrapList::Rebuild() {
  items = GetNode()->Children();
  bases.clear();
  span = 0;
  for (const Ref<Node>& item : items) span += along(item->Size()) + spacing;
  // From the far end: the first child on top of a vertical list, or on the left of a level one.
  float edge = vertical ? span / 2 : -span / 2;
  for (const Ref<Node>& item : items) {
    const float step = along(item->Size()) + spacing;
    const float centre = vertical ? edge - step / 2 : edge + step / 2;
    bases.push_back(centre);
    edge += vertical ? -step : step;
  }
  Wrap();
}

float WrapList::Offset() const { return along(GetNode()->AnchoredPosition()); }

void WrapList::SetOffset(float offset) {
  Vec2 position = GetNode()->AnchoredPosition();
  (vertical ? position.y : position.x) = offset;
  GetNode()->SetAnchoredPosition(position);
  Wrap();
}

void WrapList::Wrap() {
  // At span 100, base 40 and offset 30, the child should stand at -30 in the parent, so its own
  // position becomes -60.
  const float offset = Offset();
  for (size_t k = 0; k < items.size(); ++k) {
    if (!items[k]) continue;
    Vec2 position = items[k]->AnchoredPosition();
    (vertical ? position.y : position.x) = WrapInto(bases[k] + offset, span) - offset;
    items[k]->SetAnchoredPosition(position);
  }
}

void WrapList::LateUpdate() { Wrap(); }

}  // namespace vorn
