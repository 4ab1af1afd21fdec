#pragma once

#include <string>

#include "core/hooks.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/base/action.h"

namespace vorn {

/// What the server connections ask of the layers above them, beyond the shared Hooks. `src/main/` wires these.
struct NetHooks {
  using Push = Hook<void(const RealtimeObject& params)>;

  /// The current language code; empty while none is set.
  static inline Hook<std::string()> LanguageSetting;
  static inline Hook<std::string()> GetAppsflyerId;
  /// Starts a purchase through the native account SDK, whose result the callback receives.
  static inline Hook<void(const std::string& packageId, const std::string& orderId,
                          const Action<const std::string&>& callback)>
      BuyItem;

  // The reaction to a lost connection, in the order of the calls.
  static inline Hook<void()> StopGame;
  static inline Hook<void()> TellBattleScreenOfDisconnect;
  static inline Hook<void()> TellBattleRulesOfDisconnect;
  /// A system alert that only its "OK" closes, which logs the player out and in again.
  static inline Hook<void(const std::string& text)> ShowConnectionLostAlert;

  /// Which showing of the waiting overlay is up (0 when it is down), the showing up once the overlay has been shown
  /// (joining one that is up already), and the end of one showing only. `WaitHold` is made of these.
  static inline Hook<int()> CurrentWait;
  static inline Hook<int()> StartWaiting;
  static inline Hook<void(int showing)> EndWaiting;

  /// Sets the holdings that an answer's "balances" name, before the command's callback hears the answer.
  static inline Hook<void(const JsonMap& balances, int64_t number, const std::string& command)> TakeBalances;

  static inline Hook<bool()> IsBattlePlaying;
  static inline Hook<int()> VipLevel;

  // Where the chat server's pushes go.
  static inline Push InitChat;
  static inline Push OnReceivedMessage;
  static inline Push OnUpdateNotifyGuild;
  static inline Push OnUpdateChatStatus;
  static inline Push OnReceiveNotifyEvent;
  static inline Push OnReceivedMessageServer;
  static inline Push ShowBroadCast;
  static inline Push ShowAdminBroadCast;
  /// The administrator's alert: "OK" has no action, and it can be closed but not by a tap beside it.
  static inline Hook<void(const std::string& message, const std::string& title)> ShowPopupAdminMessage;
  static inline Hook<void()> CheckMailBox;
};

}  // namespace vorn
