/*
 * Spreads the remote configuration over the game's settings, one key at a time. fetchComplete
 * reads most keys as JSON through readJson, which turns a malformed text into an empty value, so
 * one bad key does not stop the rest. The "game_config" object goes to applyOptions, which changes
 * a setting only when its option is present. The store version has to be in place before that,
 * because it helps to choose which option is read.
 */
#include "boot/remote_settings.h"

#include "app/chat_notices.h"
#include "boot/language_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/app_settings.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "platform/remote_config.h"

namespace vorn {
namespace {

JsonValue readJson(const RemoteConfigService& remote, const char* key) {
  try {
    return JsonValue::Parse(remote.GetValue(key));
  } catch (const JsonError& error) {
    Log::Warning("remote configuration \"{}\": {}", key, error.what());
    return {};
  }
}

// Picks the one option that decides about the built-in tables. On a product server with
// CheckVersion 10, a StoreVersion of 9 reads the "submit" key and a StoreVersion of 10 the
// "product" key.
const char* builtInTablesOption() {
  if (!GameUtilities::IsServerProduct()) return "get_data_from_client_dev";
  const bool inStoreReview = GameStatic::StoreVersion < AppSettings::CheckVersion;
  return inStoreReview ? "get_data_from_client_submit" : "get_data_from_client_product";
}

/// "culture" needs no step: numbers and texts are always formatted without the locale.
void applyOptions(const JsonMap& options) {
  // An absent option leaves its setting as it was. The convert argument may be a member function
  // of JsonValue or a lambda, which is why it goes through std::invoke; the cast then fits the
  // result to the setting's own type.
  const auto read = [&](const char* key, auto& setting, auto convert) {
    if (options.ContainsKey(key))
      setting = static_cast<std::remove_cvref_t<decltype(setting)>>(std::invoke(convert, options.Get(key)));
  };
  read("limit_chat", ChatNotices::LIMIT_CHAT, &JsonValue::ToInt);
  read("mute_sound_in_ads", GameStatic::MUTE_SOUND_IN_ADS, &JsonValue::ToBool);
  read("list_chat_emoji", GameStatic::LIST_CHAT_EMOJI, [](const JsonValue& list) { return list.AsList().ToStrings(); });
  read("require_min_ram", GameStatic::MIN_REQUIRE_RAM, &JsonValue::ToInt);
  read("event_token_adjust_purchase", GameStatic::EVENT_TOKEN_ADJUST_PURCHASE, &JsonValue::ToString);
  read(builtInTablesOption(), GameStatic::GET_DATA_FROM_CLIENT, &JsonValue::ToBool);
  read("allow_fb_login", GameStatic::ALLOW_FACEBOOK_LOGIN, &JsonValue::ToBool);
  // Comes after the "allow_fb_login" option so that the option cannot switch the login off outside
  // the product servers.
  if (!GameUtilities::IsServerProduct()) GameStatic::ALLOW_FACEBOOK_LOGIN = true;
}

}  // namespace

void fetchComplete(const RemoteConfigService& remote) {
  VornSDKController::Instance().configAFEvent = readJson(remote, "af_event").AsList();
  // Must stay ahead of applyOptions, where builtInTablesOption compares this version.
  GameStatic::StoreVersion = GameUtilities::ParseStringToInt(remote.GetValue("store_version")).Value();
  GameStatic::ListRegionConfig = readJson(remote, "server_config").AsList().Maps();
  LanguageHelper::SetData(readJson(remote, "language").AsMap());
  LanguageHelper::DicLoaded.clear();
  LanguageHelper::SetDataLocalNotification(readJson(remote, "local_notification").AsMap());
  // Without a usable object the options keep their present values, unlike the settings around this
  // line, which are overwritten.
  if (const JsonMap options = readJson(remote, "game_config").AsMap()) applyOptions(options);
  GameStatic::DataEventConfigFirebase = readJson(remote, "event_config").AsMap();
  GameStatic::ListKeyConversionDataAF = readJson(remote, "af_conversion_key").AsList().ToStrings();
  GameStatic::VERSION_IOS_ALLOW_ATT = remote.GetValue("version_allow_att");

  // One key carries three settings, and all three are assigned even when the object lacks some of
  // them.
  const JsonMap share = readJson(remote, "link_to_share").AsMap();
  GameStatic::SITE_ID_TO_SHARE = share.GetString("site_id");
  GameStatic::BASE_LINK_TO_SHARE = share.GetString("base");
  GameStatic::LINK_IMAGE_TO_SHARE = share.GetString("image");
}

}  // namespace vorn
