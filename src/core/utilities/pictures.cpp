/*
 * Fills the global picture caches and lists from asset bundles and resources, and finds branch
 * icons among them. A fill does its work only while its target is empty, so the Init functions can
 * be called repeatedly, and a target that stayed empty because its bundle was not loaded is tried
 * again on the next call. GetSpriteBranch searches the list that InitGeneralSprite fills, so that
 * list must be filled first.
 */
#include "core/constants/name_asset_bundle.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/utilities/assets.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"

namespace vorn::GameUtilities {
namespace {

constexpr std::string_view kBranchIcon = "iconBranch_";

Shared<Bundle> loadedBundle(const std::string& name) {
  Shared<Bundle> bundle = Hooks::GetAssetBundleByName(name);
  if (!bundle) Log::Warning("The bundle {} is not loaded: its pictures are skipped", name);
  return bundle;
}

// Sprites are keyed by name, so when two bundles hold the same name, the one listed later replaces
// the earlier.
void fillCache(PictureCaches::Cache& cache, std::initializer_list<const char*> bundleNames) {
  if (!cache.empty()) return;
  for (const char* name : bundleNames) {
    const Shared<Bundle> bundle = loadedBundle(name);
    if (!bundle) continue;
    for (const Sprite& sprite : bundle->LoadAllSprites()) cache.insert_or_assign(sprite.Name(), sprite);
    // Unloading has to follow the loop that reads the sprites. fillFromBundle, in contrast, leaves
    // its bundle loaded.
    bundle->Unload();
  }
}

void fillFromBundle(std::vector<Sprite>& sprites, const char* bundleName) {
  if (!sprites.empty()) return;
  if (const Shared<Bundle> bundle = loadedBundle(bundleName)) sprites = bundle->LoadAllSprites();
}

void fillFromResources(std::vector<Sprite>& sprites, std::string_view path) {
  if (sprites.empty()) sprites = Resources::LoadAllSprites(path);
}

}  // namespace

void InitPetAvatar() {
  fillCache(PictureCaches::PetAvatars,
            {NameAssetBundle::PET_AVATAR_1, NameAssetBundle::PET_AVATAR_2, NameAssetBundle::PET_AVATAR_3});
}

void InitSkillIcon() {
  fillCache(PictureCaches::SkillIcons, {NameAssetBundle::SKILL_ICON, NameAssetBundle::SKILL_ICON_2});
}
void InitResourceIconRank() { fillFromBundle(GameStatic::IconRank, NameAssetBundle::ICON_RANK); }
void InitGuardianAvatar() { fillFromBundle(GameStatic::GuardianAvatar, NameAssetBundle::GUARDIAN_AVATAR); }

void InitGeneralSprite() {
  fillFromResources(GameStatic::GeneralSprite, "General/Atlas/GeneralSprite");
  fillFromResources(GameStatic::IconBranches, "General/Atlas/Branchs");
  fillFromResources(GameStatic::IconSetEquip, "General/Atlas/IconSetEquip");
}

// A branch "fire" is searched as "iconBranch_fire". The match is exact, case included, and no
// match gives an empty Sprite.
Sprite GetSpriteBranch(std::string_view br) {
  const std::string name = fmt::format("{}{}", kBranchIcon, br);
  for (const Sprite& icon : GameStatic::IconBranches) {
    if (icon.Name() == name) return icon;
  }
  return {};
}

// Tests the name's prefix only, so the sprite need not be in GameStatic::IconBranches.
bool IsSpriteBranch(const Sprite& sprite) { return sprite.Name().starts_with(kBranchIcon); }

}  // namespace vorn::GameUtilities
