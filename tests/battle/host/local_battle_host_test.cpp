/*
 * Plays one tower battle through a LocalBattleHost on a scene node, where only the game's waiting
 * moves time, and checks failure, replies, disconnect and teardown in turn.
 */
#include "battle/screen/local_battle_host.h"

#include <gmock/gmock.h>

#include "battle/rules/variants/stage_variants.h"
#include "core/config/boss_models.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "net/hooks.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(LocalBattleHost, PlaysTheSignedInPlayersBattleOnTheGamesClock) {
  Game game;
  game.ExpectLoggedError("The battle cannot start");
  const Ref<Node> serverSide = Node::Create("ServerSide");
  const Ref<LocalBattleHost> host = LocalBattleHost::Attach<ServerGameLogicTower>(serverSide);
  std::vector<std::string> seen;
  host->OnSetUpFailed = [&] { seen.push_back("failed"); };
  host->AddEventListener(
      [&](const std::string&, const RealtimeObject& reply) { seen.push_back(reply.GetString("name_attack")); });

  const RealtimeObject request{{"pet_id", UserInfo::UserPets.at(0)->Id}};
  host->HandleClientRequest("InitGame", request);
  // The first request found no tower data and was answered with a failure alone; the same host
  // serves it once the data is set.
  UserInfo::DataTowerModel = MakeShared<TowerModel>(JsonMap{{"boss_id", 5002}, {"hp", 1000}});
  host->HandleClientRequest("InitGame", request);
  game.Wait(13s);
  EXPECT_THAT(seen, ElementsAre("failed", UserInfo::SmartFoxName()));
  game.Wait(2s);
  EXPECT_EQ(seen.back(), "Nightfang");

  host->HandleClientRequest("ChangeTurn");
  NetHooks::TellBattleRulesOfDisconnect();
  game.Wait(15s);
  // The fourth entry answers ChangeTurn; after the disconnect 15 more seconds end no turn, though
  // 15 were enough above.
  EXPECT_EQ(seen.size(), 4u);

  serverSide->Destroy();
  game.Wait(1s);
  EXPECT_FALSE(ServerGameLogicBasic::OnHandleUserDisconnect);
}

}  // namespace
}  // namespace vorn
