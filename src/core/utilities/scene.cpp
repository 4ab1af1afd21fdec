/*
 * Helps build and clear parts of the scene tree: it empties containers, sets layers, computes
 * positions for rows and columns, and clones the back bar. Clearing works together with the item
 * pool, handing pooled reward items back instead of destroying them. CloneBackBar keeps its
 * template between calls and loads it from the home bundle when needed.
 */
#include "core/utilities/scene.h"

#include "core/constants/name_asset_bundle.h"
#include "core/hooks.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/scene/camera.h"

namespace vorn::GameUtilities {
namespace {

/// Reward items carry this name, misspelt as it is, while they are out of their pool.
constexpr const char* kPooledItemName = "GerenalItem";

// Places items symmetrically around 0. With spacing 10, three items stand at -10, 0 and 10. An
// even count has no middle item, so the half step is added: four stand at -15, -5, 5 and 15.
float centred(int index, int count, float spacing) {
  return static_cast<float>(index - count / 2) * spacing + (count % 2 == 0 ? spacing / 2 : 0);
}

// The half step puts an item's centre, not its side, inside the edge: with spacing 10, indexes 0
// and 2 give 5 and 25.
float fromEdge(int index, float spacing) { return static_cast<float>(index) * spacing + spacing / 2; }

}  // namespace

void ClearTransform(const Ref<Node>& transform) {
  if (!transform) return;
  // The loop walks a copy of the list, because pooling or destroying a child can change the node's
  // own list.
  const std::vector<Ref<Node>> children = transform->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // AddPool may be unset; the item is then destroyed like any other child.
    if ((*child)->Name() == kPooledItemName && Hooks::AddPool) {
      Hooks::AddPool(*child);
    } else {
      (*child)->Destroy();
    }
  }
}

// Covers the node itself and all its descendants. The node must not be null.
void SetLayerRecursively(const Ref<Node>& go, int layerNumber) {
  go->SetLayer(layerNumber);
  for (const Ref<Node>& child : go->Children()) SetLayerRecursively(child, layerNumber);
}

int GetLayerIndexByString(std::string_view str) { return Layers::ByName(str); }

// Without a camera the point comes back unconverted, still in world units.
Vec2 WorldToScreenPoint(const Ref<Camera>& cam, Vec2 worldPoint) {
  return cam ? cam->WorldToScreen(worldPoint) : worldPoint;
}

// maxSize matters only for Mid; the other alignments depend on the index and the spacing alone.
float GetPosXForRow(int index, int maxSize, float rangeSize, Enums::TypeAlignHorizontal typeAlign) {
  switch (typeAlign) {
    case Enums::TypeAlignHorizontal::Left:
      return fromEdge(index, rangeSize);
    case Enums::TypeAlignHorizontal::Right:
      return -fromEdge(index, rangeSize);
    case Enums::TypeAlignHorizontal::Mid:
      return centred(index, maxSize, rangeSize);
  }
  return 0;
}

float GetPosYForCol(int index, int maxSize, float rangeSize, Enums::TypeAlignVertical typeAlign) {
  switch (typeAlign) {
    case Enums::TypeAlignVertical::Bot:
      return fromEdge(index, rangeSize);
    case Enums::TypeAlignVertical::Top:
      return fromEdge(-index, rangeSize);
    case Enums::TypeAlignVertical::Mid:
      return centred(index, maxSize, rangeSize);
  }
  return 0;
}

Ref<Node> CloneBackBar(const Ref<Node>& transform) {
  static Ref<Node> barTemplate;
  // The kept template can be destroyed between calls, so it is checked each time and loaded again.
  // A failed load leaves it null, and the next call tries once more.
  if (!barTemplate || barTemplate->IsDestroyed()) {
    const Shared<Bundle> home = Hooks::GetAssetBundleByName(NameAssetBundle::HOME);
    barTemplate = home ? home->LoadTemplate("BackComponent") : nullptr;
  }
  if (!barTemplate) {
    Log::Warning("The back bar is missing: the home bundle is not loaded or does not hold it");
    return {};
  }
  const Ref<Node> bar = barTemplate->Clone(transform);
  bar->SetScale(1);
  return bar;
}

}  // namespace vorn::GameUtilities
