/*
 * Edits a guild's flag and slogan in one request and its name in another. OnShow fills the panel
 * from the guild's record and keeps that record, and the confirm button compares the current
 * choice with it before anything is sent. The flag parts and their arrows come from the base
 * picker. Each request is answered in a callback that takes code 1 as success and then fires
 * UpdateInfoData, so the hall reloads rather than being patched from here.
 */
#include "guild/hall/edit_guild_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "guild/hall/guild_rights.h"
#include "guild/logo_guild.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/name_rule.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(EditGuildController)

namespace {

constexpr int kNameTaken = -2;

void bubble(const std::string& key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

}  // namespace

void EditGuildController::OnCreate() {
  // The base binds the six flag arrows; without this call they would have no handlers.
  GuildFlagPicker::OnCreate();
  // Hidden until OnShow learns the viewer's role.
  btnInputName->SetActive(false);
  btnInputName->OnClick = Bind(this, &EditGuildController::onClickInputName);
  btnInputSlogan->OnClick = [] {};
  btnConfirm->OnClick = Bind(this, &EditGuildController::onClickConfirm);
  btnClose->OnClick = Bind(this, &EditGuildController::OnClose);
  btnConfirmName->OnClick = Bind(this, &EditGuildController::onClickConfirmEditName);
  // Stops overlong names while typing; refusalOf still applies the whole rule on confirm.
  inputName->SetCharacterLimit(kGuildRename.longest);
  btnCloseEditName->OnClick = Bind(this, &EditGuildController::onClickCloseEditName);
}

void EditGuildController::OnShow(const JsonMap& dataInfo, int role) {
  SetActive(true);
  oldData = dataInfo;
  showFlag(dataInfo.GetInt("flag_icon"), dataInfo.GetInt("flag_pattern"), dataInfo.GetInt("flag_color"));
  txtName->SetText(dataInfo.GetString("name"));
  inputSlogan->SetText(dataInfo.GetString("slogan"));
  // Set on each opening, because the role may have changed since the last one: role 1 sees the
  // button, role 2 does not.
  btnInputName->SetActive(GuildRights::MayRename(role));
  transEditName->SetActive(false);
}

void EditGuildController::OnClose() {
  PlayButtonSound();
  SetActive(false);
}

void EditGuildController::onClickConfirm() {
  PlayButtonSound();
  // Compares values, not taps: going from logo 5 to 6 and back to 5 counts as unchanged and sends
  // nothing.
  const bool unchanged = CurLogo() == oldData.GetInt("flag_icon") && CurPattern() == oldData.GetInt("flag_pattern") &&
                         CurBackground() == oldData.GetInt("flag_color") &&
                         inputSlogan->GetText() == oldData.GetString("slogan");
  if (unchanged) return OnClose();
  // All four values go out even when only one of them differs from the record.
  ServiceHelper::Instance().Waited().OnEditInfoGuild(Bind(this, &EditGuildController::editInfoComplete),
                                                     {{"slogan", inputSlogan->GetText()},
                                                      {"flag_icon", CurLogo()},
                                                      {"flag_pattern", CurPattern()},
                                                      {"flag_color", CurBackground()}});
}

void EditGuildController::editInfoComplete(const std::string& result) {
  // On any other code the panel stays open with the player's choices still in it.
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  OnClose();
  UpdateInfoData();
}

void EditGuildController::onClickInputName() {
  PlayButtonSound();
  inputName->SetText("");
  transEditName->SetActive(true);
}

void EditGuildController::onClickCloseEditName() {
  PlayButtonSound();
  transEditName->SetActive(false);
}

// The name rule comes before the price, so a bad name is reported as such even to a player short
// of gems. With a good name, 499 gems are refused and 500 pass.
std::string EditGuildController::refusalOf(const std::string& name) {
  if (const char* refusal = kGuildRename.RefusalOf(name)) return refusal;
  if (UserInfo::Gem < FEE_RENAME) return "not_enough_gem";
  return "";
}

std::string_view EditGuildController::WhyTapInertBelow(const Node& control) const {
  // Compares node addresses, so just the caption's own node gets a reason; any other control gets
  // an empty one.
  return &control == btnInputSlogan->GetNode().Get() ? "a field's caption only labels it" : "";
}

void EditGuildController::onClickConfirmEditName() {
  PlayButtonSound();
  const std::string name = inputName->GetText();
  if (const std::string refusal = refusalOf(name); !refusal.empty()) return bubble(refusal);
  txtName->SetText(name);
  ServiceHelper::Instance().Waited().OnRenameGuild(Bind(this, &EditGuildController::renameGuildComplete), name);
}

void EditGuildController::renameGuildComplete(const std::string& result) {
  Log::Debug("OnRenameComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Returns before the edit box is closed, so the player can try another name at once.
  if (answer.GetInt("code") == kNameTaken) return bubble("change_name_duplicate");
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  UpdateInfoData();
  // The bar may not exist, so it is tested before its gem count is refreshed.
  if (const auto& bar = MainGameController::Instance().infoUser) bar->ShowGem(UserInfo::Gem.Value());
  bubble("change_name_success");
  // The name in the server's answer replaces the typed one.
  txtName->SetText(data.GetString("name"));
  onClickCloseEditName();
}

}  // namespace vorn
