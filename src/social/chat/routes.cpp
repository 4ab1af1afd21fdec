/*
 * Connects the chat panel with the rest of the client. InitChat opens it with the login answer,
 * and the ChatNotices calls reach it through the router. While there is no router or no panel,
 * IsExpanded answers false and the other calls do nothing.
 */
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_static.h"
#include "social/chat/chat_controller.h"

namespace vorn {
namespace {

// Looked up anew on each call and null when either is missing, so callers must test it.
Ref<ChatController> panel() {
  const Ref<MainGameController> router = MainGameController::FindInstance();
  return router ? router->chatController.Get() : nullptr;
}

}  // namespace

void MainGameController::InitChat(const RealtimeObject& loginAnswer) {
  GameStatic::PASS_FIRST_CONNECT = true;
  ScreenRegistry::Register(chatController, {.counted = false});
  // The login answer is captured by copy, because the callback may run after InitChat has
  // returned.
  OpenScreen(chatController, {{"chat"}, "ChatController", Enums::TypeLoading::None},
             [loginAnswer](ChatController& chat, bool) {
               chat.SetActive(true);
               chat.InitChat(loginAnswer);
             });
}

bool ChatNotices::IsExpanded() { return panel() && panel()->StatusCollapse() == ChatController::StateCollapse::Open; }

void ChatNotices::ExpandChat() {
  if (panel()) panel()->ExpandChat();
}

void ChatNotices::CallCollapseChat() {
  if (panel()) panel()->CallCollapseChat();
}

void ChatNotices::ShowMenuChat(bool show) {
  if (panel()) panel()->ShowMenuChat(show);
}

SCREEN_WITHOUT_ROUTE(ChatController,
                     "made when the chat logs in and shown on the town all along, whose chat button unfolds it",
                     {"MailBox", {}})

}  // namespace vorn
