/*
 * Steps through the three numbered parts of a guild flag and keeps the drawn flag and its captions
 * in line with the choice. showFlag sets all three parts at once when a panel opens; after that
 * each arrow changes one number and calls the matching show method, which redraws that part alone.
 * Derived panels read the result through the Cur getters.
 */
#include "guild/hall/guild_flag_picker.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "guild/logo_guild.h"

namespace vorn {

REGISTER_COMPONENT(GuildFlagPicker)

void GuildFlagPicker::OnCreate() {
  btnNextLogo->OnClick = Bind(this, &GuildFlagPicker::onNextLogo);
  btnPreLogo->OnClick = Bind(this, &GuildFlagPicker::onPreLogo);
  btnNextPattern->OnClick = Bind(this, &GuildFlagPicker::onNextPattern);
  btnPrePattern->OnClick = Bind(this, &GuildFlagPicker::onPrePattern);
  btnNextBg->OnClick = Bind(this, &GuildFlagPicker::onNextBg);
  btnPreBg->OnClick = Bind(this, &GuildFlagPicker::onPreBg);
}

// Takes the numbers as given, with no range check, and plays no sound, since it is no answer to a
// tap.
void GuildFlagPicker::showFlag(ClampedInt logo, ClampedInt pattern, ClampedInt background) {
  curLogo = logo;
  curPattern = pattern;
  curBackground = background;
  logoGuild->Init(curLogo, curPattern, curBackground);
  txtLogo->SetText(Localised("guild_logo_icon", curLogo));
  txtPattern->SetText(Localised("guild_logo_pattern", curPattern));
  txtBg->SetText(Localised("guild_logo_background", curBackground));
}

// Runs after curLogo has been changed, as it draws whatever is stored there.
void GuildFlagPicker::showLogo() {
  logoGuild->SetLogo(curLogo.Value());
  txtLogo->SetText(Localised("guild_logo_icon", curLogo));
  PlayButtonSound();
}

void GuildFlagPicker::showPattern() {
  logoGuild->SetPattern(curPattern.Value());
  txtPattern->SetText(Localised("guild_logo_pattern", curPattern));
  PlayButtonSound();
}

void GuildFlagPicker::showBackground() {
  logoGuild->SetBackGround(curBackground.Value());
  txtBg->SetText(Localised("guild_logo_background", curBackground));
  PlayButtonSound();
}

void GuildFlagPicker::onNextLogo() {
  // Wraps at the end: 12 becomes 13, and 30 becomes 1.
  curLogo = Next(curLogo, MAX_LOGO);
  showLogo();
}

void GuildFlagPicker::onPreLogo() {
  // Wraps at the start: 2 becomes 1, and 1 becomes 30.
  curLogo = Previous(curLogo, MAX_LOGO);
  showLogo();
}

void GuildFlagPicker::onNextPattern() {
  curPattern = Next(curPattern, MAX_PATTERN);
  showPattern();
}

void GuildFlagPicker::onPrePattern() {
  curPattern = Previous(curPattern, MAX_PATTERN);
  showPattern();
}

void GuildFlagPicker::onNextBg() {
  curBackground = Next(curBackground, MAX_BACKGROUND);
  showBackground();
}

void GuildFlagPicker::onPreBg() {
  curBackground = Previous(curBackground, MAX_BACKGROUND);
  showBackground();
}

}  // namespace vorn
