#pragma once

#include "core/clamped.h"
#include "modes/pve/game_main_local_mode.h"

namespace vorn {

/// The battle of one tower floor, with the boosts bought in the lobby. It steers the tower's tutorial, and offers the
/// gift again for a video.
class GameMainTower : public GameMainLocalMode {
 public:
  GameMainTower();

 protected:
  void initComponent() override;
  void initServer() override;
  Ref<LocalBattleHost> attachRules() override;
  void reportStart() override;
  void readEnd(const RealtimeObject& end) override;
  Action<> backToLobby() const override;
  void logEnd() const override;
  void putAfterInfo(const RealtimeObject& log) const override;
  bool checksLog() const override;
  void sendEnd(const EndRecord& record) override;
  void afterEndSent() override;
  void onEndAccepted(const JsonMap& data) override;

 private:
  /// Sends "InitGame" with the boosts already in the request.
  void continueInitServer(const RealtimeObject& request);
  void callWinTowerComplete(const std::string& result);
  static void callbackAfterAds(int floor);
  static void getX2GiftAdsTowerComplete(const std::string& result);

  ClampedInt currentFloor;
};

}  // namespace vorn
