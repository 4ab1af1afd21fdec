// The router's operations for the guild hall and the guild list.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/assets.h"
#include "engine/base/log.h"
#include "guild/guild_hall_manager.h"
#include "guild/join_guild_controller.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

// The code with which the server answers for a player who is in no guild.
constexpr int kNoGuild = -1;

}  // namespace

// The level gate comes first, so a player who doesn't pass it causes no request. The answer's code
// then picks the screen: 1 opens the hall with the data, -1 opens the guild list, and any other
// code opens nothing.
void MainGameController::ShowGuild() {
  if (!PassesLevelGate("guild")) return;
  ServiceHelper::Instance().Waited().OnGetInfoGuild(Bind(this, [this](const std::string& result) {
    Log::Debug("onGetInfoGuildComplete {}", result);
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") == 1) return showGuildHall(answer.GetDictionary("data"));
    if (answer.GetInt("code") == kNoGuild) showJoinGuild();
  }));
}

void MainGameController::showGuildHall(const JsonMap& data) {
  // These hooks are set before OpenScreen, so they are in place by the time the hall exists. Home
  // and the player's info are hidden when the hall reports that it is complete, not at the
  // request, and are brought back when it closes.
  GuildHallManager::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  GuildHallManager::OnClose += Bind(this, &MainGameController::ShowHome);
  GuildHallManager::OnComplete += Bind(this, &MainGameController::HideHome);
  GuildHallManager::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  std::vector<std::string> bundles{NameAssetBundle::GUILD};
  // The rank icons are shared through GameStatic; their bundle is requested only while none are
  // loaded.
  if (GameStatic::IconRank.empty()) bundles.push_back(NameAssetBundle::ICON_RANK);
  // Closing through the registry takes the HideGuildHall(true) path, which hides the screen
  // directly.
  ScreenRegistry::Register(GuildHall, {.close = [] { MainGameController::Instance().HideGuildHall(true); },
                                       .quit = RouterStep(&MainGameController::QuitBossClub),
                                       .counted = false,
                                       .main = true});
  OpenScreen(GuildHall,
             {std::move(bundles),
              NamePrefabConstant::GuildHallLayout,
              Enums::TypeLoading::Waiting,
              {},
              [] { GameUtilities::InitResourceIconRank(); }},
             [data](GuildHallManager& hall, bool) { hall.OnShow(data); });
}

void MainGameController::showJoinGuild() {
  Log::Debug("showJoinGuild");
  ScreenRegistry::Register(JoinGuild, {.main = true});
  OpenScreen(JoinGuild, {{NameAssetBundle::GUILD}, NamePrefabConstant::JoinGuildLayout},
             [](JoinGuildController& list, bool) { list.OnShow(); });
}

// Does nothing when there is no hall. With all set, the router hides the screen itself; otherwise
// the hall's own HideGuildHall is run and decides how it leaves.
void MainGameController::HideGuildHall(bool all) {
  if (!GuildHall) return;
  if (all) return GuildHall.Hide();
  GuildHall->HideGuildHall();
}

// The route runs ShowGuild and not showGuildHall, so it passes the same level gate and asks the
// server too. For a player in no guild it therefore ends at the guild list.
SCREEN_ROUTE(Guild, GuildHallManager, [] { MainGameController::Instance().ShowGuild(); })
// The lobby is the boss's first node, on which a new week's boss stands.
SCREEN_LOBBY(Guild, GameMainClubBoss, {"btnFight", "PopupLineUp/Window/Panel/Body/Actions/btnOkay"},
             {"btnBoss", "btnNode"})

SCREEN_WITHOUT_ROUTE(JoinGuildController,
                     "the guild's opener, for a player who is in no guild; the tests' veteran is in one",
                     {.untapped = "only a player in no guild meets it"})

}  // namespace vorn
