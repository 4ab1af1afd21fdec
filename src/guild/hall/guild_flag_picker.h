#pragma once

#include "core/clamped.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class LogoGuild;
class Text;

/// The choice of a guild's flag from its three numbered parts, with arrows that wrap around. The create and the edit
/// panels are made of it.
class GuildFlagPicker : public Component {
 public:
  static constexpr int MAX_LOGO = 30;
  static constexpr int MAX_PATTERN = 10;
  static constexpr int MAX_BACKGROUND = 12;

  static ClampedInt Next(ClampedInt current, int most) { return current < most ? current + 1 : ClampedInt(1); }
  static ClampedInt Previous(ClampedInt current, int most) { return current > 1 ? current - 1 : ClampedInt(most); }

  int CurLogo() const { return curLogo.Value(); }
  int CurPattern() const { return curPattern.Value(); }
  int CurBackground() const { return curBackground.Value(); }

 protected:
  void OnCreate() override;
  /// Shows the choice on the flag and in the captions.
  void showFlag(ClampedInt logo, ClampedInt pattern, ClampedInt background);

  Ref<LogoGuild> logoGuild;

 private:
  void onNextLogo();
  void onPreLogo();
  void onNextPattern();
  void onPrePattern();
  void onNextBg();
  void onPreBg();
  void showLogo();
  void showPattern();
  void showBackground();

  Ref<Text> txtLogo, txtPattern, txtBg;
  Ref<Button> btnNextLogo, btnPreLogo, btnNextPattern, btnPrePattern, btnNextBg, btnPreBg;
  FIELDS(logoGuild, txtLogo, txtPattern, txtBg, btnNextLogo, btnPreLogo, btnNextPattern, btnPrePattern, btnNextBg,
         btnPreBg)

  // As the guild's record gives them, until the arrows choose.
  ClampedInt curLogo{1};
  ClampedInt curPattern{1};
  ClampedInt curBackground{1};
};

}  // namespace vorn
