/*
 * Fills the rows for servers and regions and handles the switch to another server. A tap on a
 * server goes to OnChoseServer when that is set; without it, the row itself requests the switch.
 * On code 1 the chosen server becomes the current one, is remembered for its region, and the
 * player is logged in again.
 */
#include "social/account/server_item.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/app_settings.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/settings.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"

namespace vorn {

REGISTER_COMPONENT(ServerItem)
REGISTER_COMPONENT(RegionItem)

namespace {

/// The region's text in the device's language, or else in English.
std::string inDeviceLanguage(const JsonMap& texts) {
  // An unset device language is not looked up at all. With "fr" set and no French text, the result
  // is the English one.
  const std::string local = AppSettings::DeviceLanguage.empty() ? "" : texts.GetString(AppSettings::DeviceLanguage);
  return local.empty() ? texts.GetString("en") : local;
}

}  // namespace

void ServerItem::OnCreate() { btnServer->OnClick += Bind(this, &ServerItem::onChoseServer); }

void ServerItem::InitData(const JsonMap& record, bool focused) {
  isFocus = focused;
  transformNew->SetActive(record.GetInt("new") > 0);
  serverName = record.GetString("name");
  txtServer->SetText(EscapeRichText(serverName));
  serverId = record.GetInt("server_id");
  // Without a "user_name" the level text is emptied instead of showing level 0.
  txtLevel->SetText(
      record.FindString("user_name") ? Localised("level") + " " + std::to_string(record.GetInt("level").Value()) : "");
  txtServer->SetColor(focused ? colorServerFocus : colorServerUnFocus);
  txtLevel->SetColor(focused ? colorLevelFocus : colorLevelUnFocus);
  imageBg->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, focused ? "bgServerItem_2" : "bgServerItem"));
}

void ServerItem::onChoseServer() {
  PlayButtonSound();
  // A set action takes every tap, even on the focused server; the focus test below guards only the
  // direct switch.
  if (OnChoseServer) return OnChoseServer(serverId.Value(), serverName);
  if (isFocus) return;
  ServiceHelper::Instance().Waited().VornSwitchServer(Bind(this, &ServerItem::onSwitchServerComplete),
                                                      serverId.Value());
}

void ServerItem::onSwitchServerComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  // The id comes from the answer, not from the tapped row, so the server has the last word.
  const int chosen = answer.GetDictionary("data").GetInt("server_id").Value();
  GameStatic::SERVER_GAME = chosen;
  VornSDKController::Instance().LogEvent("server", {{"num", chosen}});
  // One entry per region: region 2 is stored under the prefix followed by "2", so switching
  // regions keeps each one's last server.
  GameUtilities::SaveDataPref(PrefsConstant::LAST_SERVER_BY_REGION + std::to_string(GameStatic::CURRENT_REGION), chosen,
                              false);
  // Comes last, when the new server has already been set and saved.
  VornSDKController::Instance().ReLoginWithCurrentData();
}

void RegionItem::OnCreate() { btnRegion->OnClick += Bind(this, &RegionItem::onChoseRegion); }

void RegionItem::InitData(const JsonMap& record, int focusedKey) {
  // Set first, because the focus tests below compare against it.
  RegionKey = record.GetInt("key");
  txtName->SetText(EscapeRichText(inDeviceLanguage(record.GetDictionary("name"))));
  txtZone->SetText(EscapeRichText(inDeviceLanguage(record.GetDictionary("time_zone"))));
  txtName->SetColor(focusedKey == RegionKey ? colorZoneFocus : colorZoneUnFocus);
  SetFocus(focusedKey == RegionKey);
}

// Changes the flag and the background together, so the two can't disagree; the name's colour is
// set in InitData.
void RegionItem::SetFocus(bool focus) {
  isFocus = focus;
  imageBg->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, focus ? "region_0002" : "region_0001"));
}

}  // namespace vorn
