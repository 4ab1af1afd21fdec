// The router's operations for the mailbox and the message popup.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "social/mail/mail_box_manager.h"
#include "social/mail/send_inbox_controller.h"

namespace vorn {

// InitData runs on every opening, so a screen opened again requests a fresh list instead of
// showing its old rows.
void MainGameController::ShowMailBox() {
  OpenScreen(MailBox, {{"mail_box"}, "MailBoxLayout"}, [](MailBoxManager& mail, bool) {
    mail.SetActive(true);
    mail.InitData();
  });
}

void MainGameController::ShowSendInbox(const std::string& userId, int serverId, const std::string& name) {
  ScreenRegistry::Register(sendInboxController, {.counted = false});
  // The lambda copies the id and name because it may run after this call has returned; the mailbox
  // passes temporaries, to which references would then dangle.
  OpenScreen(sendInboxController, {{"send_inbox"}, "SendInboxController", Enums::TypeLoading::None},
             [userId, serverId, name](SendInboxController& popup, bool) { popup.Show(userId, serverId, name); });
}

SCREEN_ROUTE(MailBox, MailBoxManager, [] { MainGameController::Instance().ShowMailBox(); })

SCREEN_WITHOUT_ROUTE(SendInboxController, "the write button of the mail box and of a player's profile",
                     {"MailBox", {"btnReply"}})

}  // namespace vorn
