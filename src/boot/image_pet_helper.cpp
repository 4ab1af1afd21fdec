/*
 * Finds pictures by a key built from an id or name, looking in a cache, then among the built-in
 * pictures and, for some kinds, on the asset host. The routines that may download share one path,
 * which suspends only when the first two places have nothing. The immediate loaders go through a
 * second path that never leaves the device. Both write to the same static caches, so the key
 * format decides whether a picture put in by one method is found by another.
 */
#include "boot/image_pet_helper.h"

#include "boot/hosted_asset.h"
#include "boot/sprite_atlas_helper.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

using Cache = ImagePetHelper::Cache;
using OnPicture = ImagePetHelper::OnPicture;

// Pet 12 in "large" gives "Card12_large". Loading, looking up and adding a card all build the key
// here, which is what lets them find each other's entries.
std::string cardKey(int petId, const std::string& size) { return fmt::format("Card{}_{}", petId, size); }

/// The kept picture, or else the built-in one, which is kept even when there is none.
Sprite builtIn(Cache& cache, const char* folder, const std::string& key) {
  // Tests for the key, not for a picture, so an empty entry counts as an answer and the search is
  // not repeated.
  if (!cache.contains(key)) cache[key] = Pictures::Find(folder + key);
  return cache[key];
}

/// Keeps the built-in picture if there is one. False when the host has to be asked.
bool findLocally(Cache& cache, const char* folder, const std::string& key) {
  // An entry without a picture also counts as found, and the host is then not asked.
  if (cache.contains(key)) return true;
  const Sprite picture = Pictures::Find(folder + key);
  // A miss is not stored here, since an empty entry would keep later calls from asking the host.
  if (picture) cache[key] = picture;
  return static_cast<bool>(picture);
}

// The key is taken by value because the routine outlives the call that started it. The cache comes
// as a pointer and must outlive the routine, as the static ones do.
Routine loadFromAnywhere(Cache* cache, const char* folder, std::string key, OnPicture callback) {
  if (findLocally(*cache, folder, key)) {
    callback((*cache)[key]);
    co_return;
  }
  const HostedAsset asset(folder, key + ".png");
  Log::Debug("fullUrl {}", asset.Request().Sent().url);
  co_await asset.Arrival();
  if (!asset.Request().Ok()) {
    Log::Debug("{} fullUrl: {}", asset.Request().Error(), asset.Request().Sent().url);
    co_return;
  }
  // A download that succeeds but yields no picture still reaches the callback, as an empty sprite.
  // It is not kept, so the next call asks the host again.
  const Sprite picture = asset.AsPicture(key);
  if (picture) cache->emplace(key, picture);
  callback(picture);
}

}  // namespace

Routine ImagePetHelper::LoadPetAvatar(int petId, std::string size, OnPicture callback) {
  return loadFromAnywhere(&dicImagePetAvatar, UrlConstant::FOLDER_AVATAR_PET, cardKey(petId, size), callback);
}

// Size "small" and rarity 7 give the key "small/6", so the size acts as a subfolder.
Routine ImagePetHelper::LoadPetAvatarFrame(int rarity, std::string size, OnPicture callback) {
  const std::string key = fmt::format("{}/{}", size, getNameFrameByRarity(rarity));
  return loadFromAnywhere(&dicImagePetAvatarFrame, UrlConstant::FOLDER_AVATAR_FRAME_PET, key, callback);
}

Routine ImagePetHelper::LoadUserAvatar(int avatarId, OnPicture callback) {
  return loadFromAnywhere(&dicImageUserAvatar, UrlConstant::FOLDER_AVATAR_USER, std::to_string(avatarId), callback);
}

Routine ImagePetHelper::LoadIconSkill(std::string name, Ref<Image> image, Action<> callback) {
  if (!findLocally(dicImageSkill, UrlConstant::FOLDER_SKILL_ICON, name)) {
    const HostedAsset asset(UrlConstant::FOLDER_SKILL_ICON, name + ".png", HostedAsset::Query::None);
    co_await asset.Arrival();
    if (!asset.Request().Ok()) Log::Debug("{}file name: {}", asset.Request().Error(), name);
    // Stored even when it is empty: the entry's presence is what stops another request. If a
    // second load of the same name got here first, its entry stays and is the one shown below.
    dicImageSkill.emplace(name, asset.AsPicture(name));
  }
  // Checked after the wait, because there may be no image to fill. The callback runs either way,
  // also after a failed download.
  if (image) image->SetSprite(dicImageSkill[name]);
  callback();
}

// Unlike the cached loaders, this runs the callback even when no picture came, after sending a
// line to the server's error log.
Routine ImagePetHelper::LoadPetAvatarFromServer(std::string fileName, OnPicture callback) {
  const HostedAsset asset(UrlConstant::FOLDER_AVATAR_PET, fileName, HostedAsset::Query::None);
  co_await asset.Arrival();
  const Sprite picture = asset.AsPicture(fileName);
  if (!picture) ServiceHelper::Instance().InsertLogError(nullptr, "ko co effect " + fileName);
  callback(picture);
}

void ImagePetHelper::LoadIconSkillImmediate(const std::string& name, const OnPicture& callback) {
  callback(builtIn(dicImageSkill, UrlConstant::FOLDER_SKILL_ICON, name));
}

void ImagePetHelper::LoadEquipIcon(int equipId, const OnPicture& callback) {
  callback(builtIn(dicImageEquip, UrlConstant::FOLDER_EQUIP_ICON, fmt::format("Equip_{}", equipId)));
}

void ImagePetHelper::LoadItemImage(const std::string& name, const OnPicture& callback) {
  callback(builtIn(dicImageIconItem, UrlConstant::FOLDER_ICON_GIFT_ITEM, name));
}

void ImagePetHelper::LoadItemImageNoFrame(const std::string& name, const OnPicture& callback) {
  callback(builtIn(dicImageIconItemNoFrame, UrlConstant::FOLDER_ICON_GIFT_ITEM_NO_FRAME, name));
}

// The id is padded to four digits: "FlagBg" and 7 give "FlagBg0007". A longer id keeps all its
// digits.
void ImagePetHelper::LoadIconGuild(const std::string& part, int id, const OnPicture& callback) {
  callback(builtIn(dicLogoGuild, UrlConstant::FOLDER_LOGO_GUILD, fmt::format("{}{:04}", part, id)));
}

Routine ImagePetHelper::downloadIconEquip(int equipId, OnPicture callback) {
  LoadEquipIcon(equipId, callback);
  co_await NextFrame();
}

Routine ImagePetHelper::downloadIconItem(std::string name, OnPicture callback) {
  LoadItemImage(name, callback);
  co_await NextFrame();
}

Routine ImagePetHelper::downloadIconItemNoFrame(std::string name, OnPicture callback) {
  LoadItemImageNoFrame(name, callback);
  co_await NextFrame();
}

void ImagePetHelper::LoadPetAvatar2(int petId, const std::string& size, const OnPicture& callback) {
  // Uses find because operator[] would add an empty entry on a miss, and LoadPetAvatar would then
  // take the card as kept and never download it.
  const auto kept = dicImagePetAvatar.find(cardKey(petId, size));
  callback(kept == dicImagePetAvatar.end() ? Sprite() : kept->second);
}

void ImagePetHelper::LoadPetAvatarFrame2(int rarity, const std::string& size, const OnPicture& callback) {
  // Has to come before the lookup, which reads the general sprite sheet. Names there join size and
  // frame with a dash, as in "small-6", where the separate files use a slash.
  GameUtilities::InitGeneralSprite();
  const std::string name = fmt::format("{}-{}", size, getNameFrameByRarity(rarity));
  callback(SpriteAtlasHelper::GetSpriteByName(GameStatic::GeneralSprite, name));
}

void ImagePetHelper::AddPetAvatar(int petId, const std::string& size, const Sprite& card) {
  dicImagePetAvatar.emplace(cardKey(petId, size), card);
}

// Rarities 6, 7 and 8 use frames 5, 6 and 7, so 5 and 6 share a frame. Other values pass through
// unchanged; 9 stays 9.
int ImagePetHelper::getNameFrameByRarity(int rarity) { return rarity >= 6 && rarity <= 8 ? rarity - 1 : rarity; }

}  // namespace vorn
