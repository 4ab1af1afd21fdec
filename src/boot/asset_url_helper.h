#pragma once

#include <string>

#include "core/utilities/assets.h"
#include "engine/base/action.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"

namespace vorn {

class AudioClip;
class Image;

/// Maps, event pictures, effect icons and sounds by name, and the names of the pets' bundles. Pictures are kept for
/// the rest of the run, and a kept one is handed over at once. Start a routine on the component that shows its result.
struct AssetURLHelper {
  using OnPicture = Action<Sprite>;

  static inline PictureCaches::Cache dicImageEffect, dicTextureEvent, dicTextureBoostPet, dicTextureEventSeason;

  static std::string GetNameAssetPet(int petId, int skin) { return BundleNames::Pet(petId, skin); }
  static std::string GetNamePrefabPet(int petId, int skin);
  static std::string GetNameAssetPetGamePlay(int petId, int skin) { return BundleNames::PetGamePlay(petId, skin); }
  static std::string GetNameAssetSkillGamePlay(int skillId);
  static std::string GetNameAssetEffectGamePlay(int effectId);
  static std::string GetNameAssetEffectGamePlay(const std::string& name) { return BundleNames::EffectGamePlay(name); }

  // From the built-in pictures, at once.
  static void LoadEffectById(int effectId, const OnPicture& callback);
  static void LoadMapImmediate(const std::string& mapId, const OnPicture& callback);

  /// Built in, or else from the asset host. Always calls back.
  static Routine LoadMap(std::string mapId, OnPicture callback);

  // From the asset host. These always call back, with none after a failure.
  static Routine LoadTextureEvent(std::string name, OnPicture callback);
  static Routine LoadTextureEventPNG(std::string name, OnPicture callback);
  static Routine LoadTextureEventSeason(std::string name, OnPicture callback);
  static Routine LoadTextureBoostPet(std::string name, OnPicture callback);
  static Routine LoadAudioClip(std::string name, Action<const AudioClip&> callback);

  // See ImagePetHelper.
  static Routine LoadSkillIconById(std::string name, Ref<Image> image, Action<> callback = {});
  static Routine LoadPetAvatar(int petId, std::string size, OnPicture callback);
  static Routine LoadUserAvatar(int avatarId, OnPicture callback);
};

}  // namespace vorn
