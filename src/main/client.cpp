/*
 * Assembles the game in a fixed order: storage, then the platform services, then the hooks between
 * layers.
 */
#include "main/client.h"

#include "boot/cache_data_config.h"
#include "core/constants/game_constants.h"
#include "engine/assets/bundle.h"
#include "engine/assets/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "platform/desktop/desktop_platform.h"

namespace vorn {

Client::Client(const std::string& dataFolder) {
  Files::SetDataFolder(dataFolder);
  SettingsStore::Open(dataFolder);
  CacheDataConfig::Folder = Resources::ContentRoot() + "/built_in_config";
  platform = std::make_unique<DesktopPlatform>();
  // Fills in the services through a reference, so the platform must already exist.
  SetUpDesktop(*platform);
  WireHooks();
}

Client::~Client() { SettingsStore::Close(); }

void Client::Start() { Scenes::LoadNow(GameConstants::INIT_SCENE); }

}  // namespace vorn
