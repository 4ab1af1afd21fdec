/*
 * Runs the popup for writing to one player: Show stores the recipient and clears the input, onSend
 * posts the text, and the answer decides whether the popup closes. The recipient's id and server
 * stay stored between these steps, so Show must come before a send.
 */
#include "social/mail/send_inbox_controller.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(SendInboxController)

void SendInboxController::OnCreate() {
  btnClose->OnClick += Bind(this, &SendInboxController::onClose);
  btnSend->OnClick += Bind(this, &SendInboxController::onSend);
}

void SendInboxController::Show(const std::string& recipient, int recipientServer, const std::string& name) {
  userId = recipient;
  serverId = recipientServer;
  txtRecipient->SetText(Localised("send_inbox_to", EscapeRichText(name)));
  txtInput->SetText("");
  SetActive(true);
  AddActionBack(Bind(this, &SendInboxController::onClose));
}

void SendInboxController::onClose() {
  RemoveBasicModule();
  MainGameController::Instance().HideSendInbox();
}

void SendInboxController::onSend() {
  const std::string& text = txtInput->GetText();
  // An empty text or a missing recipient sends nothing and leaves the popup open.
  if (text.empty() || userId.empty()) return;
  // Without the overlay a second tap would send the text twice.
  ServiceHelper::Instance().Waited().OnSendMailBox(Bind(this, &SendInboxController::onSendAnswer), userId, serverId,
                                                   text);
}

void SendInboxController::onSendAnswer(const std::string& result) {
  Log::Debug("onSendInboxMessageComplete {}", result);
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) {
    // The popup and its text stay, so the player can send again without retyping.
    return PopupController::Instance().ShowPopUpAlertConnectionError("send inbox error", true);
  }
  onClose();
  // onClose leaves userId and serverId untouched, so they still name the recipient here. Without a
  // chat connection object the notice is skipped, though the mail is already sent.
  if (SFSChat::API) SFSChat::API->NotifyUserCheckInbox(userId, serverId);
  PopupController::Instance().ShowAlertBubble(Localised("sent"));
}

}  // namespace vorn
