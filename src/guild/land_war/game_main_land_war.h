#pragma once

#include "battle/screen/game_main_realtime.h"

namespace vorn {

/// The attack on a found land, on the land-war screen's connection: the server plays the land's stored defence team.
/// The screen sends the moves, reports the end, and goes back to the land war on the last own land shown.
class GameMainLandWar : public GameMainRealtime {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  bool hasEmotes() const override { return false; }
  void initServer() override;
  Routine startInitGame(RealtimeObject response) override;
  void playSoundGamePlay() override;
  void showEndGame(const RealtimeObject& data) override;

  /// After the result, from the home scene, when this screen has gone: back to the land war.
  static void reloadLandWard();
  void callEndGameLandWarBossComplete(const std::string& text);
};

}  // namespace vorn
