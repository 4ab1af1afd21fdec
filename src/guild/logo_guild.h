#pragma once

#include <string_view>

#include "core/clamped.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;

/// A guild's flag: an icon on a pattern on a background, each chosen by number.
class LogoGuild : public Component {
 public:
  static constexpr const char* FLAG_LOGO = "FlagLogo";
  static constexpr const char* FLAG_PATTERN = "FlagPattern";
  static constexpr const char* FLAG_BG = "FlagBg";

  /// The numbers come as a guild's record gives them; one that names no picture shows none.
  void Init(ClampedInt idLogo, ClampedInt idPattern, ClampedInt idBg);
  /// The flag that a guild's record, an answer's or a message's, gives under its three keys.
  template <typename Record>
  void InitFrom(const Record& record) {
    Init(record.GetInt(kIconKey), record.GetInt(kPatternKey), record.GetInt(kColorKey));
  }
  void SetLogo(int idLogo);
  void SetPattern(int idPattern);
  void SetBackGround(int idBg);

 private:
  static constexpr std::string_view kIconKey = "flag_icon", kPatternKey = "flag_pattern", kColorKey = "flag_color";

  Ref<Image> imgLogo, imgPattern, imgBg;
  FIELDS(imgLogo, imgPattern, imgBg)
};

}  // namespace vorn
