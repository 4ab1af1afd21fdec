/*
 * Loads a guild flag's three pictures by number, each with its own request that sets its image
 * when the sprite arrives, so one layer can be changed without reloading the others.
 */
#include "guild/logo_guild.h"

#include "boot/image_pet_helper.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(LogoGuild)

void LogoGuild::Init(ClampedInt idLogo, ClampedInt idPattern, ClampedInt idBg) {
  SetLogo(idLogo.Value());
  SetPattern(idPattern.Value());
  SetBackGround(idBg.Value());
}

void LogoGuild::SetLogo(int idLogo) {
  ImagePetHelper::LoadIconGuild(FLAG_LOGO, idLogo, Bind(imgLogo, &Image::SetSprite));
}

void LogoGuild::SetPattern(int idPattern) {
  ImagePetHelper::LoadIconGuild(FLAG_PATTERN, idPattern, Bind(imgPattern, &Image::SetSprite));
}

void LogoGuild::SetBackGround(int idBg) {
  ImagePetHelper::LoadIconGuild(FLAG_BG, idBg, Bind(imgBg, &Image::SetSprite));
}

}  // namespace vorn
