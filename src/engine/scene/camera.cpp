/*
 * Keeps the list of enabled cameras, chooses the one that draws a node, and maps world units to
 * screen pixels. Cameras join the shared list when enabled and leave it when disabled. `All`
 * tidies and sorts that list on each call, and the other lookups go through it first. Camera
 * matrices read the screen size afresh, so they follow a resize without being told.
 */
#include "engine/scene/camera.h"

#include "engine/scene/canvas.h"
#include "engine/scene/stage.h"

namespace vorn {

REGISTER_COMPONENT(Camera)

namespace {

constexpr std::pair<std::string_view, int> kLayers[] = {
    {"Default", 0}, {"UI", 5}, {"Module", 8}, {"Particle", 9}, {"EffectGold", 10}, {"Home", 11}, {"Lobby", 12},
};

std::vector<Ref<Camera>> running;

}  // namespace

void Screen::SetSize(Vec2 pixels) {
  // The new size is stored before the canvases are placed again, since their scale and matrix read
  // it.
  if (std::exchange(size, pixels) == pixels) return;
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<Canvas>& canvas : root->GetAllInChildren<Canvas>()) {
      canvas->GetNode()->SetPlacement(canvas->GetNode()->GetPlacement());
    }
  }
}

int Layers::ByName(std::string_view name) {
  for (const auto& [known, number] : kLayers) {
    if (known == name) return number;
  }
  return -1;
}

bool ParseField(std::string_view text, LayerMask& mask) {
  // Names add up: "Default UI" gives 1 | 32 = 33. An unknown name fails, but the bits of the names
  // before it stay set.
  mask.bits = text == "all" ? ~0u : 0;
  if (text == "all" || text == "none") return true;
  for (const std::string& name : SplitWords(text)) {
    const int layer = Layers::ByName(name);
    if (layer < 0) return false;
    mask.bits |= 1u << layer;
  }
  return true;
}

const std::vector<Ref<Camera>>& Camera::All() {
  // Empty references must go before the comparison below dereferences them. Cameras of equal depth
  // keep the order in which they were enabled. The result is the shared list itself, so enabling
  // or disabling a camera while walking it breaks the walk.
  std::erase_if(running, [](const Ref<Camera>& camera) { return !camera; });
  const auto lower = [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; };
  if (!std::is_sorted(running.begin(), running.end(), lower)) std::stable_sort(running.begin(), running.end(), lower);
  return running;
}

Ref<Camera> Camera::Main() {
  for (const Ref<Camera>& camera : All()) {
    if (camera->main) return camera;
  }
  return running.empty() ? nullptr : running.front();
}

Ref<Camera> Camera::Drawing(const Node& node) {
  if (const Ref<Canvas> root = Canvas::RootOf(node); root && root->FillsScreen()) return root->ViewingCamera();
  const auto& cameras = All();
  // Goes from the highest depth down, so the topmost camera that has the layer wins.
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if ((*camera)->layers.Has(node.Layer())) return *camera;
  }
  return Main();
}

float Camera::HalfHeight() const {
  // With 3.25 on a 1300 by 1300 screen the canvas is 1300 units high, so the result is 3.25 * 1300
  // / 650 = 6.5.
  return keepWidth ? halfHeight * Screen::CanvasSize().y / Screen::kDesignSize.y : halfHeight;
}

void Camera::SetHalfHeight(float units) {
  halfHeight = units;
  // The units given then hold for a screen of any shape.
  keepWidth = false;
}

// Offsets only: a camera may stand inside the very canvas that it positions.
Vec2 Camera::Center() const {
  Vec2 center;
  for (Ref<Node> node = GetNode(); node; node = node->Parent()) center += node->GetPlacement().position;
  return center;
}

Affine Camera::WorldToScreenMatrix() const {
  // At the default size and half height this is 650 / 6.5 = 100, and a point one unit right of the
  // centre lands at x = 750.
  const float pixelsPerUnit = Screen::Size().y / (2 * HalfHeight());
  return Affine::From(Screen::Size() / 2 - Center() * pixelsPerUnit, 0, {pixelsPerUnit, pixelsPerUnit});
}

void Camera::OnEnable() { running.emplace_back(this); }

void Camera::OnDisable() { std::erase(running, Ref<Camera>(this)); }

}  // namespace vorn
