#pragma once

#include "battle/screen/game_main_online.h"

namespace vorn {

/// The hell gate's battle, on the lobby's connection: one of the season's teams against the floor's boss, starting
/// where its last fight left it. The screen reports the start and the end, and hands the lobby the offer that the end
/// brings.
class GameMainHellGate : public GameMainOnline {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

 protected:
  Ref<SmartFoxBasic> lobbyConnection() const override;
  std::string bundleScene() const override;
  const char* petUseLabel() const override { return "hell_gate"; }
  void reportStart() override;
  void reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) override;
  Action<> lobbyReturn() const override;
  bool readsSpectator() const override { return false; }
  bool logsTurnChange() const override { return false; }
  /// The emotes are built, but the player has no button for them here.
  bool hasEmotes() const override { return true; }
  void initComponent() override;
  void playSoundGamePlay() override;

  void callWinHellGateComplete(const std::string& text);
};

}  // namespace vorn
