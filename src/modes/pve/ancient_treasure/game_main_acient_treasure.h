#pragma once

#include <string>

#include "core/clamped.h"
#include "modes/pve/game_main_local_mode.h"

namespace vorn {

/// The battle of one floor of an ancient-treasure branch, with the boosts bought in the lobby. The lobby reopens on the
/// branch fought.
class GameMainAcientTreasure : public GameMainLocalMode {
 public:
  GameMainAcientTreasure();

 protected:
  void initServer() override;
  Ref<LocalBattleHost> attachRules() override;
  void reportStart() override;
  void readEnd(const RealtimeObject& end) override;
  Action<> backToLobby() const override;
  void logEnd() const override;
  void putAfterInfo(const RealtimeObject& log) const override;
  bool checksLog() const override { return currentWin; }
  void sendEnd(const EndRecord& record) override;
  void onEndAccepted(const JsonMap& data) override;

 private:
  /// Sends "InitGame" with the boosts already in the request.
  void continueInitServer(const RealtimeObject& request);
  void callWinAcientTreasureComplete(const std::string& result);

  ClampedInt currentNode;
  std::string currentBranch;
};

}  // namespace vorn
