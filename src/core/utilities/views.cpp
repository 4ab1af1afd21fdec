/*
 * Changes the layout, colours and motion of scene nodes. The colour helpers for a whole node
 * gather its images and texts through graphicsUnder or GetAllInChildren and apply the change to
 * each one. Outlines belong to texts alone and are switched separately from the grey state. The
 * shakes and the card flip chain two tweens, the second started when the first completes, so these
 * calls return before the motion is over.
 */
#include "core/utilities/views.h"

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn::GameExtension {
namespace {

// The shakes and the flip have two halves, so each takes 0.4 seconds in total.
constexpr float kHalfMotionSeconds = 0.2f;
constexpr float kWorldDrop = 0.2f;
constexpr float kCanvasDrop = 20;

std::vector<Ref<Graphic>> graphicsUnder(const Ref<Node>& node, bool includeHidden = false) {
  std::vector<Ref<Graphic>> graphics = node->GetAllInChildren<Graphic>(includeHidden);
  // Other kinds of Graphic are dropped, so the colour helpers built on this list leave them
  // untouched.
  std::erase_if(graphics, [](const Ref<Graphic>& graphic) { return !graphic.As<Image>() && !graphic.As<Text>(); });
  return graphics;
}

void enableOutlineOf(const Ref<Graphic>& graphic, bool enabled) {
  if (const Ref<Text> text = graphic.As<Text>()) text->SetOutlineEnabled(enabled);
}

/// Moves the left (0) or right (1) edge to that distance from its anchor, and leaves the other edge where it is.
void setEdge(const Ref<Node>& node, float side, float offset) {
  Placement placement = node->GetPlacement();
  // An edge lies at position + size * (side - pivot), and `shift` is how far it has to move. With
  // position 0, size 100 and pivot 0.5, the left edge is at -50. SetLeft to 10 gives a shift of
  // 60, size 40 and position 30, so the left edge is at 10 and the right one still at 50.
  const float shift = offset - (placement.position.x + placement.sizeDelta.x * (side - placement.pivot.x));
  placement.sizeDelta.x += Lerp(-shift, shift, side);
  // Resizing spreads around the pivot, so the position has to move by the pivot's share of the
  // shift to hold the opposite edge still.
  placement.position.x += shift * Lerp(1 - placement.pivot.x, placement.pivot.x, side);
  node->SetPlacement(placement);
}

void shake(const Ref<Node>& node, float drop) {
  // The resting height is read before the first tween moves the node, and the callback keeps its
  // own copy to return to.
  const float restY = node->LocalPosition().y;
  Tweens::MoveLocalY(node, restY - drop, kHalfMotionSeconds).SetEase(Ease::InElastic).OnComplete([node, restY] {
    Tweens::MoveLocalY(node, restY, kHalfMotionSeconds);
  });
}

}  // namespace

void AddHeight(const Ref<Node>& node, float height) { node->SetHeight(node->Size().y + height); }
void SetLeft(const Ref<Node>& node, float left) { setEdge(node, 0, left); }
// The distance counts inwards from the right anchor, hence the sign: 10 puts the edge at -10.
void SetRight(const Ref<Node>& node, float right) { setEdge(node, 1, -right); }
std::vector<Ref<Node>> GetAllChilds(const Ref<Node>& node) { return node->Children(); }
// Each call mirrors the node again, so a second call undoes the first.
void FlipX(const Ref<Node>& node) { node->SetScale({-node->Scale().x, node->Scale().y}); }

void SetAlpha(const Ref<Node>& node, float alpha) {
  for (const Ref<Graphic>& graphic : graphicsUnder(node)) graphic->SetAlpha(alpha);
}

void SetColor(const Ref<Node>& node, Color color, bool includeHidden) {
  for (const Ref<Graphic>& graphic : graphicsUnder(node, includeHidden)) graphic->SetColor(color);
}

void GrayColor(const Ref<Graphic>& graphic, float alpha) {
  graphic->SetGrey(true, alpha);
  enableOutlineOf(graphic, false);
}

void GrayColor2(const Ref<Graphic>& graphic) { GrayColor(graphic, 1); }

// With enableOutline false the outline stays as it is; it is not turned off.
void NormalColor(const Ref<Graphic>& graphic, bool enableOutline) {
  graphic->SetGrey(false);
  if (enableOutline) enableOutlineOf(graphic, true);
}

void ToGrey(const Ref<Node>& node, float alpha) {
  for (const Ref<Graphic>& graphic : graphicsUnder(node)) GrayColor2(graphic);
  // The alpha is set after the greying, because GrayColor2 passes an alpha of 1 of its own.
  // AllowOutline then also reaches hidden texts, which the greying loop leaves out.
  SetAlpha(node, alpha);
  AllowOutline(node, false);
}

// With setAlpha false, `alpha` is ignored and SetAlpha is not called.
void ToNormal(const Ref<Node>& node, float alpha, bool setAlpha) {
  for (const Ref<Graphic>& graphic : graphicsUnder(node)) NormalColor(graphic);
  if (setAlpha) SetAlpha(node, alpha);
  AllowOutline(node, true);
}

void SetGrayColor(const Ref<Node>& node, bool grey) {
  for (const Ref<Image>& image : node->GetAllInChildren<Image>()) image->SetGrey(grey);
  // Only the images' grey state is switched in both directions; the text colours below are set
  // just when greying.
  if (!grey) return;
  for (const Ref<Text>& text : node->GetAllInChildren<Text>()) text->SetColor(GreyHighlight);
  SetOutlineDisable(node);
}

void AllowOutline(const Ref<Node>& node, bool allow) {
  for (const Ref<Text>& text : node->GetAllInChildren<Text>(true)) text->SetOutlineEnabled(allow);
}

void SetOutlineDisable(const Ref<Node>& node) {
  for (const Ref<Text>& text : node->GetAllInChildren<Text>()) text->SetOutlineColor(GreyDisable);
}

void SetButtonInteractable(const Ref<Button>& button, bool allow) {
  button->SetEnabled(allow);
  // The press effect is a component of its own, so it is switched along with the button; a button
  // without one is accepted.
  if (const Ref<PressEffect> effect = button->GetComponent<PressEffect>()) effect->SetEnabled(allow);
}

void ShakeMonitor(const Ref<Node>& node) { shake(node, kWorldDrop); }
void ShakeMonitorUI(const Ref<Node>& node) { shake(node, kCanvasDrop); }

void ActionFlip(const Ref<Node>& node, Action<> halfWay, Action<> end) {
  // The starting scale is kept so that the second half returns to it, sign included: a node
  // mirrored by FlipX stays mirrored.
  const float width = node->Scale().x;
  Tweens::ScaleX(node, 0, kHalfMotionSeconds).OnComplete([=] {
    // Runs at scale 0, where a change of picture cannot be seen. It is called unconditionally,
    // while `end` is optional.
    halfWay();
    Tweens::ScaleX(node, width, kHalfMotionSeconds).OnComplete(end);
  });
}

Ref<Node> GetRemappedClone(const Ref<Node>& attachment, const Sprite& sprite) {
  const Ref<Node> copy = attachment->Clone(attachment->Parent());
  copy->SetSiblingIndex(attachment->SiblingIndex());
  // An Image takes its size from the new sprite. A slot without one shows the picture through a
  // SpriteRenderer, and the size copied from the attachment is reset.
  if (const Ref<Image> image = copy->Get<Image>()) {
    image->SetSprite(sprite);
    image->SetNativeSize();
  } else {
    copy->GetOrAdd<SpriteRenderer>()->SetSprite(sprite);
    copy->SetSize({});
  }
  return copy;
}

// The skeleton node itself must carry a Graphic, since the result is used without a check.
void SortSpine(const Ref<Node>& skeleton, int order) { skeleton->Get<Graphic>()->SetSortingOrder(order); }

}  // namespace vorn::GameExtension
