#pragma once

#include "core/realtime_object.h"
#include "engine/base/action.h"

namespace vorn {

/// What the rest of the client asks of the chat panel, whether or not it exists yet.
struct ChatNotices {
  /// From the remote configuration.
  static inline int LIMIT_CHAT = 100;
  /// The chat server's pushes. The panel sets these when it is created.
  static inline Action<const RealtimeObject&> OnReceivedMessage, OnReceiveNotifyEvent, OnUpdateNotifyGuild,
      OnUpdateChatStatus;

  static bool IsExpanded();
  /// A battle hides the panel's menu while it lasts.
  static void ShowMenuChat(bool isShow);
};

}  // namespace vorn
