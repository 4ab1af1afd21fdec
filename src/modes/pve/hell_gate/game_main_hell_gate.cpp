/*
 * Launches the hell gate's battle from the server's push and runs it over the connection that the
 * lobby already holds. The online base drives the fight, while the overrides here find that
 * connection, report start and end, and lead back to the lobby. When the end is accepted, the
 * rewards are worked out against the lobby's static item counts, and the shop offer is left in
 * another static for the lobby to pick up.
 */
#include "modes/pve/hell_gate/game_main_hell_gate.h"

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "hell_gate";
constexpr int kFloorsPerBackground = 100;

MainGameController& game() { return MainGameController::Instance(); }

// Gives null both when the module was not registered and when its entry is empty, so callers must
// test the result.
Ref<HellGateController> lobby() {
  const auto found = MainGameController::DictionaryModule.find(Enums::Module::HellGate);
  if (found == MainGameController::DictionaryModule.end() || !found->second) return nullptr;
  return found->second->GetNode()->Get<HellGateController>();
}

}  // namespace

void MainGameController::OnHandlePlayHellGate(const RealtimeArray& lineUps, const RealtimeObject& push) {
  static constexpr BattleMode kHellGate{.launcher = "OnHandlePlayHellGate",
                                        .scene = GameConstants::HELL_GATE_SCENE,
                                        .loaderKey = "hell_gate",
                                        .loading = Enums::TypeLoading::HellGate};
  LaunchBattle(kHellGate, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayHellGate " + lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    HideHellGate(false);
    launch.AddLineUps(lineUps);
    // Whole-number division gives one background per hundred floors: floor 99 uses Hell_1, floor
    // 100 uses Hell_2 and floor 250 uses Hell_3.
    launch.background = fmt::format("Hell_{}", push.GetInt("floor") / kFloorsPerBackground + 1);
  });
}

void MainGameController::initHellGateGamePlay() { CreateBattleScreen<GameMainHellGate>(); }

REGISTER_COMPONENT(GameMainHellGate)
SCREEN_WITHOUT_ROUTE(GameMainHellGate, "a battle, fought from the hell gate's lobby")

void GameMainHellGate::SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                         const Action<const RealtimeObject&>& callback) {
  if (cmd == ServerCommand::CHANGE_TURN) addLog("send");
  GameMainOnline::SendServerRequest(cmd, param, callback);
}

// The battle opens no connection of its own here; without a lobby there is none to give, and the
// result is null.
Ref<SmartFoxBasic> GameMainHellGate::lobbyConnection() const {
  const Ref<HellGateController> screen = lobby();
  return screen ? screen->GetSmartFoxBasic() : nullptr;
}

std::string GameMainHellGate::bundleScene() const { return GameConstants::HELL_GATE_SCENE; }

// The emote canvas is switched off after the base's set-up, so that the set-up cannot leave it
// showing.
void GameMainHellGate::initComponent() {
  GameMainOnline::initComponent();
  canvasChatEmoji->SetActive(false);
}

void GameMainHellGate::reportStart() {
  ServiceHelper::Instance().StartGameHellGate(
      startReport([](const std::string& result) { Log::Debug("StartGameHellGate {}", result); }));
}

void GameMainHellGate::playSoundGamePlay() {
  SoundController::Instance().PlaySoundMusic(SoundConstant::ARENA_SKILL_GAMEPLAY, true);
  game().HideHellGate(false);
}

// The result comes from currentWin; the end record and the last line-up are not sent.
void GameMainHellGate::reportEnd(const RealtimeObject&, const std::string& info, const RealtimeObject&) {
  ServiceHelper::Instance().EndGameHellGate(Bind(this, &GameMainHellGate::callWinHellGateComplete), info,
                                            currentWin ? 1 : 0);
}

/// "item_bonus" holds the new counts; the rewards show what they gained over the lobby's.
void GameMainHellGate::callWinHellGateComplete(const std::string& text) {
  Log::Debug("callWinHellGateComplete {}", text);
  const std::optional<JsonMap> data = acceptedEnd(text);
  // An answer that was not accepted stops here, before the analytics, the shop offer and the
  // rewards.
  if (!data) return;
  VornSDKController::Instance().LogEvent(currentWin ? "hell_gate_gameplay_win" : "hell_gate_gameplay_lose",
                                         {{"user_level", UserInfo::Level}});
  // Cloned because the gains are written into it, and the answer's own map should stay as it came.
  const JsonMap gift = giftOf(*data).Clone();
  const JsonMap items = data->GetDictionary("item_bonus");
  for (const auto& [key, value] : items) {
    // The answer carries totals, not gains. With 3 in the lobby's map and 5 in the answer, the
    // popup shows 2; an unchanged or lowered count gives less than 1 and is left out. HELL_ITEM
    // must therefore still hold the counts from before the battle; the lobby renews it with its
    // next season data.
    const ClampedLong gain = items.GetLong(key) - HellGateController::HELL_ITEM.GetLong(key);
    if (gain >= 1) gift.Set(key, gain);
  }
  // A non-empty offer makes the lobby ask for its shop data again when the season's data next
  // arrives.
  HellGateController::SHOP_ITEM = data->GetDictionary("item_shop");
  if (!GameUtilities::IsServerProduct()) ServiceHelper::Instance().InsertLog("checkloggift " + gift.ToJson());
  showRewards(gift, kModule);
}

/// The lobby stayed open with its connection; it shows itself again when the season's data comes.
Action<> GameMainHellGate::lobbyReturn() const {
  return [] {
    game().HideHome();
    game().ShowHellGate();
  };
}

}  // namespace vorn
