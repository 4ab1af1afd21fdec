#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Image;

/// A guild's flag: an icon on a pattern on a background, each chosen by number.
class LogoGuild : public Component {
 public:
  static constexpr const char* FLAG_LOGO = "FlagLogo";
  static constexpr const char* FLAG_PATTERN = "FlagPattern";
  static constexpr const char* FLAG_BG = "FlagBg";

  void Init(int idLogo, int idPattern, int idBg);
  void SetLogo(int idLogo);
  void SetPattern(int idPattern);
  void SetBackGround(int idBg);

 private:
  Ref<Image> imgLogo, imgPattern, imgBg;
  FIELDS(imgLogo, imgPattern, imgBg)
};

}  // namespace vorn
