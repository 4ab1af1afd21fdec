#pragma once

#include <string>

#include "core/enums.h"
#include "net/realtime/smart_fox_basic.h"

namespace vorn {

enum class ChatChannel { System, All, Club };

/// The connection that stays up while the game runs: the chat channels, the server's pushes, the server time and the
/// check of a battle's log. Requests are dropped while it is not logged in.
class SFSChat : public SmartFoxBasic {
 public:
  static inline Ref<SFSChat> API;

  void ConnectSmartFox() override;
  void Disconnect() override;

  void SendChat(const std::string& message, ChatChannel channel, Enums::TypeChat typeChat,
                const RealtimeObject& customData = {});
  void SendNotifyClubBossDie(const RealtimeObject& data);
  void SendNotifyJoinClub(const RealtimeObject& data);
  /// Only `param` travels; it holds the message too.
  void SendBroadCast(const std::string& message, const RealtimeObject& param);
  void SendNotifyEvent(const RealtimeObject& param);
  void GetServerTime();
  void SendUpdateName(const std::string& newName);
  void NotifyUserCheckInbox(const std::string& userId, int serverId);
  void NotifyUserCheckInbox(const std::string& clubKey);
  void UpdateClubId(const std::string& clubId);
  void UpdateDataAcient(int rank, int rankServer, const std::string& branch, int node);
  void SendOtherUserUpdateRank();

  // While the chat is down these answer at once with an empty object, and connect again.
  void SendLogCheck(const std::string& module, const RealtimeObject& dataCheck, const Reply& callback);
  void SendLogCheckPassGame(const std::string& module, const RealtimeObject& dataCheck, const Reply& callback);

 protected:
  void OnCreate() override;
  ServerData getServerData() const override;
  void OnConnection(const RealtimeEvent& event) override;
  void OnConnectionLost(const RealtimeEvent& event) override;
  void OnExtensionRepsonse(const RealtimeEvent& event) override;

 private:
  struct LogCheck;

  void handleResponse(const std::string& cmd, const RealtimeObject& params);
  void handleKick(const RealtimeObject& params);
  void sendNotice(Enums::TypeChat type, ChatChannel channel, const RealtimeObject& data);
  void checkLog(const LogCheck& check, const std::string& module, const RealtimeObject& dataCheck,
                const Reply& callback);
  bool mayReconnect() const;
  /// Connects again after the seconds, unless the chat is closed meanwhile.
  void reconnectAfter(float seconds);
  Routine connectAfter(float seconds);
  Routine showTimeout();
  void destroyTimeout();

  int randomSession = 0;
  FIELDS(randomSession)

  /// The loss that follows a kick needs no alert of its own.
  bool isKickBySameUser = false;
  int countTryReconnect = 0;
  RoutineHandle ieTimeOutConnect;
  RoutineHandle reconnecting;
};

}  // namespace vorn
