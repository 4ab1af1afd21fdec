#pragma once

#include <string>

#include "net/realtime/smart_fox_basic.h"

namespace vorn {

/// The connection of one realtime game mode. Its lobby screen owns it, and its battle screen borrows it.
class ModeConnection : public SmartFoxBasic {
 protected:
  enum class LoginExtras { None, Club, ClubAndAvatar };
  struct Mode {
    JsonMap (*settings)();
    LoginExtras extras;
    /// Comes before the reason of a loss.
    const char* lossPrefix;
  };

  explicit ModeConnection(const Mode& mode) : mode(mode) {}

  ServerData getServerData() const override;
  void OnConnection(const RealtimeEvent& event) override;
  void OnConnectionLost(const RealtimeEvent& event) override;
  virtual std::string loginName() const;

 private:
  Mode mode;
};

/// A mode whose connection a load test can log in under a name of its own.
class StressTestConnection : public ModeConnection {
 public:
  std::string TestName;
  bool IsStressTest = false;

 protected:
  using ModeConnection::ModeConnection;
  std::string loginName() const override;
};

/// After a loss it has no listeners left, unless it is in a load test.
class SFSArena : public StressTestConnection {
 public:
  SFSArena();

 protected:
  void OnConnectionLost(const RealtimeEvent& event) override;
};

/// In a load test a loss raises no alert.
class SFSGuild : public StressTestConnection {
 public:
  SFSGuild();

 protected:
  void OnConnectionLost(const RealtimeEvent& event) override;
};

class SFSArenaSkill : public ModeConnection {
 public:
  SFSArenaSkill();
};

class SFSClubWar : public ModeConnection {
 public:
  SFSClubWar();
};

class SFSHellGate : public ModeConnection {
 public:
  SFSHellGate();
};

class SFSLandWar : public ModeConnection {
 public:
  SFSLandWar();
};

class SFSWorldBoss : public ModeConnection {
 public:
  SFSWorldBoss();
};

}  // namespace vorn
