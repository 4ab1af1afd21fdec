#pragma once

#include "core/clamped.h"
#include "modes/pve/game_main_local_mode.h"

namespace vorn {

/// The battle of one node of the new-pet event, with the team chosen for the event.
class GameMainNewPetEvent : public GameMainLocalMode {
 public:
  GameMainNewPetEvent();

 protected:
  void initServer() override;
  Ref<LocalBattleHost> attachRules() override;
  void reportStart() override;
  void readEnd(const RealtimeObject& end) override;
  Action<> backToLobby() const override;
  void putAfterInfo(const RealtimeObject& log) const override;
  void sendEnd(const EndRecord& record) override;
  void onEndAccepted(const JsonMap& data) override;

 private:
  void callWinNewPetEventComplete(const std::string& result);

  ClampedInt currentNode;
};

}  // namespace vorn
