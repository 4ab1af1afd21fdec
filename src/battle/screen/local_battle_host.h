#pragma once

#include <memory>
#include <string>

#include "battle/rules/server_game_logic_basic.h"
#include "engine/scene/component.h"

namespace vorn {

/// The battle server of a single-player mode as a part of the battle scene: it owns the rules of one battle, tells them
/// who plays, and runs their countdown on the game's clock.
class LocalBattleHost : public Component {
 public:
  /// Adds a host to the scene's server-side node: `LocalBattleHost::Attach<ServerGameLogicTower>(serverSide)`.
  template <class Variant>
  static Ref<LocalBattleHost> Attach(const Ref<Node>& serverSide) {
    const Ref<LocalBattleHost> host = serverSide->Add<LocalBattleHost>();
    host->adopt(std::make_unique<Variant>(makeContext()));
    return host;
  }

  void AddEventListener(const ServerGameLogicBasic::Listener& listener) { rules->AddEventListener(listener); }
  /// "InitGame" takes the player and the opponent as they are at that moment.
  void HandleClientRequest(const std::string& cmd, const RealtimeObject& param = {});
  void ExitGame() { rules->ExitGame(); }
  void AutoWin() { rules->AutoWin(); }
  ServerGameLogicBasic& Rules() const { return *rules; }

  /// Fires in place of the "InitGame" reply when the battle cannot start.
  Action<> OnSetUpFailed;

 protected:
  void OnDestroy() override;

 private:
  static BattleContext makeContext();
  void adopt(std::unique_ptr<ServerGameLogicBasic> variant);
  void Update() override;

  std::unique_ptr<ServerGameLogicBasic> rules;
};

}  // namespace vorn
