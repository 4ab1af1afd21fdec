/*
 * Turns account, configuration and test commands into requests to the game's server. Each method
 * pairs an address with the form it needs and hands both, with the caller's callback, to one of
 * the shared senders: get for plain reads, post for forms, and postSigned for the commands on an
 * account. Nothing is kept here between calls, so what a command needs comes from its arguments
 * or, in one case, from GameStatic.
 */
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

// The flag is read out of the login data itself, so both callers send it beside the unchanged
// string and the two cannot disagree.
bool isNewLink(const std::string& dataLogin) { return GameExtension::TryToDictionary(dataLogin).GetBool("new_link"); }

}  // namespace

void ServiceHelper::VornLogin(const Answer& callback, const std::string& typeLogin, const std::string& tokenId,
                              int serverId) {
  // The map is const and still takes another entry below: the const covers the handle, not the
  // contents.
  const JsonMap form{{"type", typeLogin}, {"token_id", tokenId}};
  // For kAnyServer the form has no "server_id" at all, so the marker value never reaches the
  // server. With server 5 the form carries three entries, otherwise two.
  if (serverId != kAnyServer) form.Set("server_id", serverId);
  post(callback, UrlConstant::VORN_LOGIN, form);
}

void ServiceHelper::Login(const Answer& callback, const std::string& userName, const std::string& pass, int serverId) {
  // There is no test for kAnyServer here, unlike in VornLogin: the id goes into the form as given.
  post(callback, UrlConstant::LOGIN, {{"user_name", userName}, {"password", pass}, {"server_id", serverId}});
}

void ServiceHelper::GetServerList(const Answer& callback, const std::string& dataLogin) {
  // No server id goes along, since this request comes before one is chosen.
  post(callback, UrlConstant::GET_SERVER_LIST, {{"data_login", dataLogin}, {"new_link", isNewLink(dataLogin)}});
}

void ServiceHelper::LoginWithAccessToken(const Answer& callback, const std::string& dataLogin) {
  // The server is read from GameStatic at the moment of the call, so SERVER_GAME must be set to
  // the chosen server beforehand.
  post(callback, UrlConstant::LOGIN_SDK,
       {{"data_login", dataLogin}, {"new_link", isNewLink(dataLogin)}, {"server_id", GameStatic::SERVER_GAME}});
}

void ServiceHelper::GetServerListByZone(const Answer& callback, const JsonMap& region) {
  // This one starts the routine itself instead of using a shared sender, because the region
  // travels as a further argument of CallServerAPI, apart from the form, which stays empty.
  StartRoutine(CallServerAPI(UrlConstant::VORN_ALL_SERVER_BY_ZONE, {}, callback, kPlain, region));
}

void ServiceHelper::GetServerListVorn(const Answer& callback) { postSigned(callback, UrlConstant::VORN_ALL_SERVER); }

void ServiceHelper::VornSwitchServer(const Answer& callback, int serverId) {
  postSigned(callback, UrlConstant::VORN_SWITCH_SERVER, {{"server_id", serverId}});
}

void ServiceHelper::VornLogOut3rd(const Answer& callback, const std::string& type) {
  postSigned(callback, UrlConstant::VORN_LOGOUT_3RD, {{"type", type}});
}

void ServiceHelper::BindingAccount(const Answer& callback, const std::string& typeLogin, const std::string& tokenId) {
  // The form has the same two keys as VornLogin's, but it goes out signed and names no server.
  postSigned(callback, UrlConstant::VORN_BINDING, {{"type", typeLogin}, {"token_id", tokenId}});
}

// The kEnciphered mark belongs to the address it stands beside. Some configuration reads below
// carry it and others leave the sender's default, so a change of address has to settle the mark as
// well.
void ServiceHelper::GetInitData(const Answer& callback) { get(callback, UrlConstant::INIT_DATA_VER_2, kEnciphered); }

void ServiceHelper::GetVersionCacheConfig(const Answer& callback) { get(callback, UrlConstant::CONFIG_VERSION_CACHE); }

void ServiceHelper::GetConfigPet(const Answer& callback) { get(callback, UrlConstant::CONFIG_PET); }

void ServiceHelper::GetConfigSkill(const Answer& callback) { get(callback, UrlConstant::CONFIG_SKILL); }

void ServiceHelper::GetConfigCampaign(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_CAMPAIGN_VER_2, kEnciphered);
}

void ServiceHelper::GetConfigEquip(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_EQUIP_VER_2, kEnciphered);
}

void ServiceHelper::GetConfigLevel(const Answer& callback) { get(callback, UrlConstant::CONFIG_LEVEL); }

void ServiceHelper::GetConfigLineUpTeam(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_LINE_UP_TEAM, kEnciphered);
}

void ServiceHelper::GetConfigGuardian(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_GUARDIAN, kEnciphered);
}

void ServiceHelper::OnGetDataConfigAwaken(const Answer& callback) { get(callback, UrlConstant::DATA_CONFIG_AWAKEN); }

void ServiceHelper::OnGetDataConfigVip(const Answer& callback) { get(callback, UrlConstant::GET_CONFIG_VIP); }

void ServiceHelper::OnGetDataConfigExchangePet(const Answer& callback) {
  get(callback, UrlConstant::DATA_CONFIG_EXCHANGE_PET);
}

void ServiceHelper::OnGetDataConfigBranchSoul(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_CONFIG_BRANCH_SOUL);
}

void ServiceHelper::GetInfoExchangeLegendPet(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_CONFIG_PET_LEGEND);
}

void ServiceHelper::OnGetInfoNodeCampaign(const Answer& callback) { get(callback, UrlConstant::INFO_NODE_CAMPAIN); }

void ServiceHelper::GetConfigClubBoss(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_CLUB_BOSS, kEnciphered);
}

void ServiceHelper::GetConfigAwardClubWar(const Answer& callback) {
  get(callback, UrlConstant::CLUB_WAR_AWARD, kEnciphered);
}

void ServiceHelper::GetConfigLandWar(const Answer& callback) { get(callback, UrlConstant::CONFIG_LANDWAR); }

void ServiceHelper::GetConfigAcientTreasure(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_ACIENT_TREASURE_VER_2, kEnciphered);
}

void ServiceHelper::CheckGiftCode(const Answer& callback, const std::string& code) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_CODE, {{"code", code}});
}

void ServiceHelper::OnRating(const Answer& callback, int rating) {
  // The number is sent as it comes; its range is left to the caller.
  postSigned(callback, UrlConstant::VORN_RATING, {{"rating", rating}});
}

void ServiceHelper::GetTestApi(const Answer& callback) { get(callback, UrlConstant::TEST_API); }

void ServiceHelper::GetTestApiWithParam(const Answer& callback) {
  post(callback, UrlConstant::TEST_API_PARAM, {{"hello", 1}, {"test", 2}});
}

void ServiceHelper::GetInfoArenaPVPStressTest(const Answer& callback, const std::string& userName,
                                              const std::string& userId) {
  // Both stress test commands use the unsigned post and name the user in the form, so they can
  // speak for a user other than the one logged in.
  post(callback, UrlConstant::GET_INFO_ARENA_PVP_STRESS_TEST, {{"user_id", userId}, {"user_name", userName}});
}

void ServiceHelper::EndGameArenaPVPTest(const Answer& callback, const std::string& userId, int level, int powerPoint,
                                        const std::string& log) {
  // The battle log travels under the key "data", not under the parameter's name.
  post(callback, UrlConstant::END_GAME_ARENA_PVP_TEST,
       {{"level", level}, {"data", log}, {"power_point", powerPoint}, {"user_id", userId}});
}

}  // namespace vorn
