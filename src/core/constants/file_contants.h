/*
 * Plain text constants without logic, which give the start-up code one shared spelling for each
 * name. Changing a text changes the name that is looked up, so what is stored under the old one is
 * no longer found.
 */
#pragma once

namespace vorn {

/// Names of the start-up files and of their caches.
struct FileContants {
  static constexpr const char* GAME_VERSION = "GameVersion_";
  // Each platform has its own cache name, so the two never share an entry.
  static constexpr const char* VERSION_CACHE_ANDROID = "VersionCacheAndroid";
  static constexpr const char* VERSION_CACHE_IOS = "VersionCacheIOS";
  static constexpr const char* SERVER_CONFIG = "server_config";
  static constexpr const char* UPGRADE_CONFIG = "upgrade_config";
  static constexpr const char* LANGUAGE_CONFIG = "language_config";
  static constexpr const char* STORY_CONFIG = "story_config";
  static constexpr const char* DIR_LANGUAGE_CONFIG = "dir_language_config";
  static constexpr const char* DIR_SKILL_DETAIL = "dir_skill_detail";
  static constexpr const char* URL_CONFIG = "url_config";
  static constexpr const char* BADWORD_CONFIG = "badword_config";
  static constexpr const char* GAME_CONFIG = "game_config";
  // A name apart from GAME_CONFIG, so both configurations can exist side by side.
  static constexpr const char* GAME_CONFIG_DEV = "game_config_dev";
  static constexpr const char* NEWS_INFO = "news_info";
  static constexpr const char* HELP_CONFIG = "help_config";
  static constexpr const char* TOOLTIP_CONFIG = "tooltip_config";
  static constexpr const char* SKILL_DETAIL = "skill_detail";
};

}  // namespace vorn
