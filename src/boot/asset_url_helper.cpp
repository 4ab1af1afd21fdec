/*
 * Answers a request for a picture from a cache first, then from the built-in pictures or the asset
 * host, and hands the result to a callback. The loaders for hosted pictures share one routine,
 * loadHosted, and differ only in the cache, folder and extension that they give it. The caches are
 * static, so a picture that one screen fetched is there for the next. Avatars and skill icons are
 * passed on to ImagePetHelper.
 */
#include "boot/asset_url_helper.h"

#include <fmt/format.h>

#include "boot/hosted_asset.h"
#include "boot/image_pet_helper.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "engine/audio/audio_clip.h"
#include "engine/net/web_request.h"
#include "engine/render/pictures.h"

namespace vorn {
namespace {

using OnPicture = AssetURLHelper::OnPicture;

// The cache and the two texts are held as bare pointers across the wait, so they must outlive the
// routine. The name is a copy, since the caller's own may be gone by then.
template <class Cache>
Routine loadHosted(Cache* cache, const char* folder, std::string name, const char* extension, OnPicture callback,
                   Asking asking = Asking::Now()) {
  // What the picture was waited for goes on under the asking that fetched it, and opens nothing over a battle since.
  if (const auto kept = cache->find(name); kept != cache->end()) {
    const AnsweringAsAsked asked(asking);
    callback(kept->second);
    co_return;
  }
  const HostedAsset asset(folder, name + extension);
  co_await asset.Arrival();
  const Sprite picture = asset.AsPicture(name);
  // An empty sprite is not kept, or the lookup above would answer with it from then on; a failed
  // name is thus asked for again by the next call.
  if (picture) (*cache)[name] = picture;
  const AnsweringAsAsked asked(asking);
  callback(picture);
}

}  // namespace

// Pet 12 with skin 3 gives "pet_12_3".
std::string AssetURLHelper::GetNamePrefabPet(int petId, int skin) { return fmt::format("pet_{}_{}", petId, skin); }

std::string AssetURLHelper::GetNameAssetSkillGamePlay(int skillId) {
  return BundleNames::EffectGamePlay(fmt::format("skill_{}", skillId));
}

std::string AssetURLHelper::GetNameAssetEffectGamePlay(int effectId) {
  return BundleNames::EffectGamePlay(fmt::format("effect_{}", effectId));
}

// A missing icon is answered with an empty sprite and not kept, so the next request for that id
// searches again.
void AssetURLHelper::LoadEffectById(int effectId, const OnPicture& callback) {
  const std::string key = std::to_string(effectId);
  if (const auto kept = dicImageEffect.find(key); kept != dicImageEffect.end()) return callback(kept->second);
  const Sprite icon = Pictures::Find(UrlConstant::FOLDER_EFFECT_ICON + key);
  if (icon) dicImageEffect[key] = icon;
  callback(icon);
}

// Calls back before it returns and searches only the built-in pictures. It shares its dictionary
// with LoadMap, so a map kept by one is there for the other.
void AssetURLHelper::LoadMapImmediate(const std::string& mapId, const OnPicture& callback) {
  auto& maps = GameStatic::DictionaryMapBg;
  if (!maps.contains(mapId)) maps[mapId] = Pictures::Find(UrlConstant::FOLDER_MAP + mapId);
  callback(maps[mapId]);
}

Routine AssetURLHelper::LoadMap(std::string mapId, OnPicture callback) {
  auto& maps = GameStatic::DictionaryMapBg;
  // Taken before the frame's wait below. The default argument of loadHosted would be taken only
  // after it, when another screen or a battle may have begun.
  const Asking asking = Asking::Now();
  if (!maps.contains(mapId)) {
    co_await NextFrame();
    // Only a picture that was found is entered: with the key present loadHosted answers from the
    // dictionary, without it loadHosted goes on to the asset host.
    if (const Sprite builtIn = Pictures::Find(UrlConstant::FOLDER_MAP + mapId)) maps[mapId] = builtIn;
  }
  co_await loadHosted(&maps, UrlConstant::FOLDER_MAP, mapId, ".jpg", callback, asking);
}

// The cache key has no extension and LoadTextureEventPNG uses the same cache, so once a name is
// kept both answer with that picture.
Routine AssetURLHelper::LoadTextureEvent(std::string name, OnPicture callback) {
  return loadHosted(&dicTextureEvent, UrlConstant::FOLDER_TEXTURE_EVENT, name, ".jpg", callback);
}

Routine AssetURLHelper::LoadTextureEventPNG(std::string name, OnPicture callback) {
  return loadHosted(&dicTextureEvent, UrlConstant::FOLDER_TEXTURE_EVENT, name, ".png", callback);
}

Routine AssetURLHelper::LoadTextureEventSeason(std::string name, OnPicture callback) {
  return loadHosted(&dicTextureEventSeason, UrlConstant::FOLDER_EVENT_SEASON, name, ".png", callback);
}

Routine AssetURLHelper::LoadTextureBoostPet(std::string name, OnPicture callback) {
  return loadHosted(&dicTextureBoostPet, UrlConstant::FOLDER_TEXTURE_BOOST_PET, name, ".png", callback);
}

// The name must bring its own extension, as none is added. Nothing is kept, and the clip is a
// temporary, so a callback that needs it later has to copy it.
Routine AssetURLHelper::LoadAudioClip(std::string name, Action<const AudioClip&> callback) {
  const HostedAsset asset(UrlConstant::FOLDER_SOUND, name);
  co_await asset.Arrival();
  callback(asset.Request().Ok() ? AudioClip::FromBytes(name, asset.Request().Text()) : AudioClip());
}

Routine AssetURLHelper::LoadSkillIconById(std::string name, Ref<Image> image, Action<> callback) {
  return ImagePetHelper::LoadIconSkill(std::move(name), image, std::move(callback));
}

Routine AssetURLHelper::LoadPetAvatar(int petId, std::string size, OnPicture callback) {
  return ImagePetHelper::LoadPetAvatar(petId, std::move(size), std::move(callback));
}

Routine AssetURLHelper::LoadUserAvatar(int avatarId, OnPicture callback) {
  return ImagePetHelper::LoadUserAvatar(avatarId, std::move(callback));
}

}  // namespace vorn
