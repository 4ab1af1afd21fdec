/*
 * Swaps the one picture for a skin's picture and shows or hides child nodes as slots.
 */
#include "engine/anim/skeleton.h"

#include "engine/render/pictures.h"

namespace vorn {

REGISTER_COMPONENT(Skeleton)

bool Skeleton::HasSkin(std::string_view name) const {
  return name == "default" || std::find(skins.begin(), skins.end(), name) != skins.end();
}

void Skeleton::SetSkin(std::string name) {
  skin = std::move(name);
  // Remembered once, so that a second skin is looked up from the plain name and not from the first
  // skin's.
  if (!plainPicture) plainPicture = picture;
  const Sprite skinned = Pictures::Find(plainPicture.Name() + "_" + skin);
  picture = skinned ? skinned : plainPicture;
}

bool Skeleton::ShowSlot(std::string_view name, bool shown) {
  const Ref<Node> slot = GetNode()->Find(name);
  if (slot) slot->SetActive(shown);
  return static_cast<bool>(slot);
}

void Skeleton::OnCreate() {
  if (skin != "default") SetSkin(skin);
}

}  // namespace vorn
