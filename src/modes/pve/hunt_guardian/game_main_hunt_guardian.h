#pragma once

#include "core/clamped.h"
#include "modes/pve/game_main_local_mode.h"

namespace vorn {

class Text;

/// The hunt of a guardian, which keeps its wounds between battles: every battle reports the damage dealt, and has its
/// log checked first. A turn is shown as it arrives.
class GameMainHuntGuardian : public GameMainLocalMode {
 public:
  GameMainHuntGuardian();

  bool PaysDefeat() const override { return true; }

 protected:
  void initComponent() override;
  void initServer() override;
  Ref<LocalBattleHost> attachRules() override;
  void reportStart() override;
  void readEnd(const RealtimeObject& end) override;
  Action<> backToLobby() const override;
  void putAfterInfo(const RealtimeObject& log) const override;
  bool checksLog() const override { return true; }
  void onLogChecked(EndRecord& record, double elapsed) override;
  void sendEnd(const EndRecord& record) override;
  void onEndAccepted(const JsonMap& data) override;
  void changeTurnHandler(const RealtimeObject& response) override;

 private:
  void showTurnSkillGuardian(const RealtimeObject& response);
  void callEndHuntGuardianComplete(const std::string& result);

  ClampedInt currentId;
  ClampedInt currentLevel;
  ClampedLong currentHp;
  Ref<Text> txtTurnPhongAn;
};

}  // namespace vorn
