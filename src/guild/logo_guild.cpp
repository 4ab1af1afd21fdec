#include "guild/logo_guild.h"

#include "boot/image_pet_helper.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(LogoGuild)

void LogoGuild::Init(int idLogo, int idPattern, int idBg) {
  SetLogo(idLogo);
  SetPattern(idPattern);
  SetBackGround(idBg);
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
