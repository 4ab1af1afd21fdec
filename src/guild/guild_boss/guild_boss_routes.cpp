// The hall's way into the guild-boss panel: the table of bosses once, then the boss's information every time.

#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/prefabs_helper.h"
#include "core/config/config_tables.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "guild/guild_boss/guild_boss_controller.h"
#include "guild/guild_hall_manager.h"
#include "net/http/service_helper.h"

namespace vorn {

// Safe to press repeatedly: a filled table goes straight to the information request, while an
// empty one costs two requests in sequence.
void GuildHallManager::CallShowGuildBoss() {
  PlayButtonSound();
  if (!GameStatic::ConfigClubBossModel.empty()) return getInfoGuildBoss();
  // The information is requested from inside this answer, so the table has been loaded before the
  // panel is built or filled.
  ServiceHelper::Instance().Waited().GetConfigClubBoss(Bind(this, [this](const std::string& result) {
    ConfigTables::LoadClubBosses(GameUtilities::ParseStringToDictionary(result).GetList("data"));
    getInfoGuildBoss();
  }));
}

// Also the panel's own ReloadInitData hook, so a reload ends in the same completion, which then
// finds the panel already there and only refills it.
void GuildHallManager::getInfoGuildBoss() {
  ServiceHelper::Instance().Waited().GetInfoClubBoss(Bind(this, &GuildHallManager::onGetInfoClubBossComplete));
}

// A refused information opens the panel empty.
void GuildHallManager::onGetInfoClubBossComplete(const std::string& result) {
  Log::Debug("onGetInfoClubBossComplete {}", result);
  const JsonMap data = GameUtilities::ParseStringToDictionary(result).GetDictionary("data");
  if (!guildBossController) {
    const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::GUILD);
    // Leaves before any back action is touched, so without the bundle the hall keeps its own.
    if (!bundle) return;
    guildBossController =
        PrefabsHelper::CloneGameObject(bundle->LoadTemplate(NamePrefabConstant::GuildBoss), transformController)
            ->Get<GuildBossController>();
    guildBossController->OnActionCheckNotify = Bind(this, &GuildHallManager::ShowNotifyBoss);
    guildBossController->ReloadInitData = Bind(this, &GuildHallManager::getInfoGuildBoss);
    guildBossController->OnClosed = Bind(this, &GuildHallManager::onGuildBossClosed);
  }
  // Tested before SetActive(true): a reload of an open panel must not register the close action a
  // second time.
  if (!guildBossController->ActiveSelf()) {
    removeActionBack(Bind(this, &GuildHallManager::onClickClose));
    AddActionBack(Bind(this, &GuildHallManager::actionCloseGuildBoss));
  }
  // Shown before it is filled, because a GuildBossItem outside the active tree skips loading its
  // picture.
  guildBossController->SetActive(true);
  guildBossController->InitData(SmartFox(), responseLogin, data);
}

// The back key closes the panel before the hall.
void GuildHallManager::actionCloseGuildBoss() {
  if (guildBossController) guildBossController->SetActive(false);
  onGuildBossClosed();
}

// Reached from the panel's OnClosed and from the back key. Removing onClickClose before adding it
// keeps a second run from stacking another copy.
void GuildHallManager::onGuildBossClosed() {
  removeActionBack(Bind(this, &GuildHallManager::actionCloseGuildBoss));
  removeActionBack(Bind(this, &GuildHallManager::onClickClose));
  AddActionBack(Bind(this, &GuildHallManager::onClickClose));
}

}  // namespace vorn
