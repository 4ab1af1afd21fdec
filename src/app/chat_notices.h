#pragma once

#include <string>

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/base/action.h"

namespace vorn {

enum class ChatChannel;

/// What the rest of the client asks of the chat panel. Nothing happens while it does not exist.
/// Defined in social/chat/.
struct ChatNotices {
  using StateChat = ChatChannel;

  /// The most records kept of one channel; from the remote configuration.
  static inline int LIMIT_CHAT = 100;
  /// The chat server's pushes. The panel takes all but the event notices.
  static inline Action<const RealtimeObject&> OnReceivedMessage, OnReceiveNotifyEvent, OnUpdateNotifyGuild,
      OnUpdateChatStatus;
  static inline Action<int, StateChat> OnSharePet;
  /// The line-up, the channel and the team's power.
  static inline Action<const JsonMap&, StateChat, int> OnShareTeam;
  static inline Action<const JsonMap&> OnSendResultGameClubWar;
  /// A guild's id, and whether the player now asks to join it.
  static inline Action<const std::string&, bool> OnRequestJoinClub;

  static bool IsExpanded();
  static void ExpandChat();
  static void CallCollapseChat();
  static void ShowMenuChat(bool show);
};

}  // namespace vorn
