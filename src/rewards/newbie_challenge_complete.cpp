/*
 * Runs the popup in which a new player may choose another name. Confirming checks the name and the
 * gems on the spot, then asks the server; on success the new name goes to the player's data, the
 * home screen and the chat. A successful rename and the close button both end in `close`, which
 * runs the waiting `OnClose` actions.
 */
#include "rewards/newbie_challenge_complete.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/name_rule.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(NewbieChallengeComplete)

namespace {

constexpr int kNameTaken = -2;
constexpr float kGreyedAlpha = 0.65f;

// The hook is static and outlives the popup, so a reload has to drop whatever still waits in it.
void forgetCloseHook() { NewbieChallengeComplete::OnClose.Clear(); }
ON_RELOAD(forgetCloseHook)

/// The key of the text that says why the name cannot be taken; null when it can.
const char* objectionTo(const std::string& name) {
  // The name is judged before the gems, so a bad name is reported first even when the fee is out
  // of reach too.
  if (const char* refusal = kPlayerName.RefusalOf(name)) return refusal;
  // Holding exactly the fee is enough.
  if (UserInfo::Gem < UserInfo::FeeRename) return "not_enough_gem";
  return nullptr;
}

void showBubble(const char* key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

}  // namespace

void NewbieChallengeComplete::OnCreate() {
  btnClose->OnClick += Bind(this, &NewbieChallengeComplete::onClickClose);
  btnConfirm->OnClick += Bind(this, &NewbieChallengeComplete::onClickConfirm);
  nameInput->SetCharacterLimit(kPlayerName.longest);
  nameInput->OnValueChanged += Bind(this, &NewbieChallengeComplete::onNameChanged);
  // Nothing has been typed yet, so the button's look for an empty field is set by hand.
  onNameChanged("");
}

void NewbieChallengeComplete::OnEnable() {
  // Set at each appearance, because a completed rename changes the fee.
  txtFee->SetText(UserInfo::FeeRename > 0 ? std::to_string(UserInfo::FeeRename.Value()) : Localised("free"));
  AddActionBack(Bind(this, &NewbieChallengeComplete::onClickClose));
}

// The button's look follows the length alone. Other objections come up as a bubble after a tap.
void NewbieChallengeComplete::onNameChanged(const std::string& name) {
  if (kPlayerName.IsLongEnough(name)) return GameExtension::ToNormal(btnConfirm->GetNode());
  GameExtension::ToGrey(btnConfirm->GetNode(), kGreyedAlpha);
}

void NewbieChallengeComplete::onClickConfirm() {
  PlayButtonSound();
  if (const char* objection = objectionTo(nameInput->GetText())) return showBubble(objection);
  // Kept so that the name adopted later is the one that was sent, whatever the field holds by
  // then.
  newName = nameInput->GetText();
  ServiceHelper::Instance().Waited().OnRename(Bind(this, &NewbieChallengeComplete::onRenameComplete), newName);
}

void NewbieChallengeComplete::onRenameComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // The popup stays open, so the player can try another name.
  if (answer.GetInt("code") == kNameTaken) return showBubble("change_name_duplicate");
  // Any other failure changes nothing and leaves the popup open without a message.
  if (answer.GetInt("code") != 1) return;
  VornSDKController::Instance().LogEvent("newbie_b10_1_Change_name_Completed");
  // The fee for the next rename, which `OnEnable` will show.
  UserInfo::FeeRename = answer.GetDictionary("data").GetInt("rename_fee");
  adoptNewName();
}

void NewbieChallengeComplete::adoptNewName() {
  showBubble("change_name_success");
  UserInfo::DisplayName = newName;
  // Home and chat may each be absent; the rename goes through without them.
  if (const auto& home = MainGameController::Instance().homeController) home->ShowInfoInHome();
  if (SFSChat::API) SFSChat::API->SendUpdateName(newName);
  // Reads and clears the flag in one step, so a later rename does not log this event again unless
  // the flag is set anew.
  if (std::exchange(TutorialState::CHANGE_NAME, false)) VornSDKController::Instance().LogEvent("rename_success");
  nameInput->SetText("");
  close();
}

void NewbieChallengeComplete::onClickClose() {
  PlayButtonSound();
  close();
}

void NewbieChallengeComplete::close() {
  VornSDKController::Instance().LogEvent("newbie_b10_2_Close_Chage_name");
  RemoveBasicModule();
  // Empties the hook as it is run, so the next closing does not repeat these actions. The popup is
  // still active while they run.
  OnClose.Take()();
  SetActive(false);
}

}  // namespace vorn
