#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class Image;

/// The icons of a pet's skills, which are numbered from 1.
namespace SkillIcons {

/// Every pet has the same first skills, whose ids are their numbers.
inline constexpr int NUM_SKILL_NORMAL = 2;

/// 0 when the pet has no such skill.
int SkillIdOf(int petId, int number);
std::string NameOf(int petId, int number);
/// Hides `cover` until the icon, or the stand-in for a missing one, is in the image. The load runs on `owner`.
void Load(const Ref<Component>& owner, const Ref<Image>& image, const Ref<Node>& cover, int petId, int number);
/// Describes a skill at level 1, for a pet that has only just been found.
void ShowTooltip(int petId, int number);

}  // namespace SkillIcons
}  // namespace vorn
