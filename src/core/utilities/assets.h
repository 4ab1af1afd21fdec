#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/constants/pet_branch.h"
#include "core/enums.h"
#include "engine/render/sprite.h"

namespace vorn {

/// The names of the bundles that hold a pet's model and its battle effects.
struct BundleNames {
  static std::string Pet(int petId, int skin);
  static std::string PetGamePlay(int petId, int skin);
  static std::string EffectGamePlay(std::string_view effect);
};

/// Pictures by name that outlive their bundles.
struct PictureCaches {
  using Cache = std::map<std::string, Sprite, std::less<>>;
  static inline Cache PetAvatars;
  static inline Cache SkillIcons;
};

namespace GameUtilities {

std::string GetPlatformAssetBundle();
std::string GetURLAsset();
std::string GetURLAssetBundle();
std::vector<std::string> GetListAssetByScene(std::string_view sceneName);
/// The list followed by the bundles that every battle needs.
std::vector<std::string> AddAssetGameplay(std::vector<std::string> listAsset);
/// The model and effect bundles of these pets and guardians, repeats included.
std::vector<std::string> GenerenateListResourceByListPet(const std::vector<PetSkin>& petSkins);
/// True once for each time that the pet's bundles were unloaded.
bool CheckPetUnloaded(int petId);
bool LoadingHaveProgress(Enums::TypeLoading typeLoading);

// Each loads its pictures once, from bundles that are already loaded.
void InitPetAvatar();
void InitSkillIcon();
void InitResourceIconRank();
void InitGuardianAvatar();
void InitGeneralSprite();

/// The element's icon, or none.
Sprite GetSpriteBranch(std::string_view br);
/// One of those icons.
bool IsSpriteBranch(const Sprite& sprite);

}  // namespace GameUtilities
}  // namespace vorn
