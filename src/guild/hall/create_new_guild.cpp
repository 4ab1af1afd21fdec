/*
 * Lets a player name, describe and flag a new guild, then asks the server to found it. The flag
 * choice comes from GuildFlagPicker, and its current values are read when the create button is
 * pressed. Name and gems are checked locally before the request goes out. On success the player's
 * guild identity is stored and the panel hidden before the guild list is told through
 * OnCreateNewGuildComplete.
 */
#include "guild/hall/create_new_guild.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "guild/logo_guild.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/name_rule.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(CreateNewGuild)

namespace {

constexpr int kNameTaken = -2;

void bubble(const std::string& key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

}  // namespace

void CreateNewGuild::OnCreate() {
  // The override replaces the picker's set-up, so it has to be called explicitly.
  GuildFlagPicker::OnCreate();
  inputName->SetFilter(InputFilter::Alphanumeric);
  // The field stops at the same longest length that RefusalOf's rule object holds, so typing and
  // checking share one limit.
  inputName->SetCharacterLimit(kGuildFounding.longest);
  // The captions are buttons that deliberately do nothing; WhyTapInertBelow names the same two and
  // gives the reason.
  btnInputName->OnClick = [] {};
  btnInputSlogan->OnClick = [] {};
  btnCreate->OnClick = Bind(this, &CreateNewGuild::onClickCreate);
  btnClose->OnClick = Bind(this, &CreateNewGuild::onClickClose);
}

std::string_view CreateNewGuild::WhyTapInertBelow(const Node& control) const {
  // Compared by address, so only these two nodes match; any other control gets an empty reason.
  const bool isCaption = &control == btnInputName->GetNode().Get() || &control == btnInputSlogan->GetNode().Get();
  return isCaption ? "a field's caption only labels it" : "";
}

void CreateNewGuild::OnShow() {
  SetActive(true);
  // Each opening starts again from the first choice of all three flag parts.
  showFlag(ClampedInt(1), ClampedInt(1), ClampedInt(1));
}

void CreateNewGuild::onClickCreate() {
  PlayButtonSound();
  if (const char* refusal = kGuildFounding.RefusalOf(inputName->GetText())) return bubble(refusal);
  // Exactly 500 gems are enough; 499 are refused without a request.
  if (UserInfo::Gem < FEE_CREATE_GUILD) return bubble("not_enough_gem");
  ServiceHelper::Instance().Waited().OnCreateNewGuild(Bind(this, &CreateNewGuild::createNewGuildComplete),
                                                      {{"name", inputName->GetText()},
                                                       {"slogan", inputSlogan->GetText()},
                                                       {"flag_icon", CurLogo()},
                                                       {"flag_pattern", CurPattern()},
                                                       {"flag_color", CurBackground()}});
}

void CreateNewGuild::createNewGuildComplete(const std::string& result) {
  Log::Debug("createNewGuildComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // The panel stays open with its text, so the player can try another name.
  if (answer.GetInt("code") == kNameTaken) return bubble("change_name_duplicate");
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  if (const auto& bar = MainGameController::Instance().infoUser) bar->ShowGem(UserInfo::Gem.Value());
  // Stored before OnCreateNewGuildComplete runs, so its listener already finds the player in the
  // new guild.
  UserInfo::SetClubId(data.GetString("id"));
  UserInfo::ClubName = data.GetString("club_name");
  SetActive(false);
  OnCreateNewGuildComplete();
}

void CreateNewGuild::onClickClose() {
  PlayButtonSound();
  // Only reports the wish to close; the panel does not hide itself here.
  OnClose();
}

}  // namespace vorn
