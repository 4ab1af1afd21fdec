#pragma once

#include <string>

#include "core/utilities/assets.h"
#include "engine/base/action.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"

namespace vorn {

class Image;

/// Pet cards, frames, avatars and icons by id or name. Pictures are kept for the rest of the run, and a kept or
/// built-in one is handed over at once. A card's size is "large" or "small"; a guardian's pet id is 1000000 + its id.
struct ImagePetHelper {
  using OnPicture = Action<Sprite>;
  using Cache = PictureCaches::Cache;

  static inline Cache& dicImagePetAvatar = PictureCaches::PetAvatars;
  static inline Cache& dicImageSkill = PictureCaches::SkillIcons;
  static inline Cache dicImageUserAvatar, dicImagePetAvatarFrame, dicImageEquip;
  static inline Cache dicImageIconItem, dicImageIconItemNoFrame, dicLogoGuild;

  // Built in, or else from the asset host. When the host fails there is no callback, so the old picture stays.
  static Routine LoadPetAvatar(int petId, std::string size, OnPicture callback);
  static Routine LoadPetAvatarFrame(int rarity, std::string size, OnPicture callback);
  static Routine LoadUserAvatar(int avatarId, OnPicture callback);

  /// Puts the icon into the image. One that is neither built in nor on the host is not asked for again.
  static Routine LoadIconSkill(std::string name, Ref<Image> image, Action<> callback = {});
  /// Not kept. The file name has its extension.
  static Routine LoadPetAvatarFromServer(std::string fileName, OnPicture callback);

  // From the built-in pictures, at once; none when there is no such picture.
  static void LoadIconSkillImmediate(const std::string& name, const OnPicture& callback);
  static void LoadEquipIcon(int equipId, const OnPicture& callback);
  static void LoadItemImage(const std::string& name, const OnPicture& callback);
  static void LoadItemImageNoFrame(const std::string& name, const OnPicture& callback);
  /// The part is "FlagLogo", "FlagPattern" or "FlagBg".
  static void LoadIconGuild(const std::string& part, int id, const OnPicture& callback);

  // The same as routines, which end one frame after their callback.
  static Routine downloadIconEquip(int equipId, OnPicture callback);
  static Routine downloadIconItem(std::string name, OnPicture callback);
  static Routine downloadIconItemNoFrame(std::string name, OnPicture callback);

  /// Only a card that is kept already.
  static void LoadPetAvatar2(int petId, const std::string& size, const OnPicture& callback);
  /// From the general sprite sheet.
  static void LoadPetAvatarFrame2(int rarity, const std::string& size, const OnPicture& callback);
  /// Leaves a card that is kept already as it is.
  static void AddPetAvatar(int petId, const std::string& size, const Sprite& card);

  static int getNameFrameByRarity(int rarity);
};

}  // namespace vorn
