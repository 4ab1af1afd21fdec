#pragma once

#include "battle/screen/game_main_online.h"

namespace vorn {

/// The attack on a found land, on the land-war screen's connection: the server plays the land's stored defence team.
/// The screen sends the moves, reports the end, and goes back to the land war on the last own land shown.
class GameMainLandWar : public GameMainOnline {
 protected:
  Ref<SmartFoxBasic> lobbyConnection() const override;
  std::string bundleScene() const override;
  const char* petUseLabel() const override { return "land_war"; }
  void reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) override;
  Action<> lobbyReturn() const override;
  void playSoundGamePlay() override;

  /// After the result, from the home scene, when this screen has gone: the land war again.
  static void reloadLandWard();
  void callEndGameLandWarBossComplete(const std::string& text);
};

}  // namespace vorn
