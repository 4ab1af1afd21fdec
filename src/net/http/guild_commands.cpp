/*
 * Sends the requests for guild life, the guild shop, the club boss and the land war. Membership
 * calls name either a guild, under "club_id", or a user, under "user_id", depending on whether a
 * player applies or a guild member decides. Creating and editing a guild start from a map supplied
 * by the caller, which fieldsOf cuts down to a fixed set of keys before it is signed and sent. The
 * battle calls follow a start-then-end pattern, and their start calls take no start number.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

// Builds a new form from the listed keys only, so extra entries in the caller's map do not reach
// the request. The keys are also the names sent, with no renaming in between.
JsonMap fieldsOf(const JsonMap& data, std::initializer_list<const char*> keys) {
  // The form is const yet filled below, which works because Set can be called on a const JsonMap.
  const JsonMap form;
  // Each value is read with GetString and stored as text. Each listed key is set without first
  // asking whether data holds it, so callers should fill in all of them.
  for (const char* key : keys) form.Set(key, data.GetString(key));
  return form;
}

}  // namespace

void ServiceHelper::OnGetDataAllGuild(const Answer& callback) { get(callback, UrlConstant::GET_DATA_ALL_GUILD); }

void ServiceHelper::OnCreateNewGuild(const Answer& callback, const JsonMap& data) {
  // All five keys are taken, the name included. A map that also held, say, "level" would lose that
  // entry here.
  postSigned(callback, UrlConstant::CREATE_NEW_GUILD,
             fieldsOf(data, {"name", "slogan", "flag_icon", "flag_pattern", "flag_color"}));
}

void ServiceHelper::OnRequestJoinGuild(const Answer& callback, const std::string& idGuild) {
  // The guild's id is a string and is sent as "club_id"; cancelling uses the same key, so both
  // calls take the same id.
  postSigned(callback, UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", idGuild}});
}

void ServiceHelper::OnCancelJoinGuild(const Answer& callback, const std::string& idGuild) {
  postSigned(callback, UrlConstant::CANCEL_REQUEST_JOIN_GUILD, {{"club_id", idGuild}});
}

void ServiceHelper::OnGetRequestJoinGuild(const Answer& callback) {
  get(callback, UrlConstant::GET_REQUEST_JOIN_GUILD);
}

void ServiceHelper::OnAcceptNewMemberGuild(const Answer& callback, const std::string& idUser) {
  // Here the string is the applicant's id, not the guild's; the request does not name the guild.
  postSigned(callback, UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", idUser}});
}

void ServiceHelper::OnDeclineNewMemberGuild(const Answer& callback, const std::string& idUser) {
  postSigned(callback, UrlConstant::DECLINE_REQUEST_JOIN_GUILD, {{"user_id", idUser}});
}

void ServiceHelper::OnGetInfoGuild(const Answer& callback) { get(callback, UrlConstant::GET_INFO_GUILD); }

void ServiceHelper::OnOutGuild(const Answer& callback) { postSigned(callback, UrlConstant::OUT_GUILD); }

void ServiceHelper::OnPromoteMemberGuild(const Answer& callback, const std::string& idUser) {
  postSigned(callback, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", idUser}});
}

void ServiceHelper::OnDemoteMemberGuild(const Answer& callback, const std::string& idUser) {
  postSigned(callback, UrlConstant::DEMOTE_MEMBER_GUILD, {{"user_id", idUser}});
}

void ServiceHelper::OnKickMemberGuild(const Answer& callback, const std::string& idUser) {
  postSigned(callback, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", idUser}});
}

void ServiceHelper::OnRenameGuild(const Answer& callback, const std::string& name) {
  postSigned(callback, UrlConstant::RENAME_GUILD, {{"name", name}});
}

void ServiceHelper::OnEditInfoGuild(const Answer& callback, const JsonMap& data) {
  // "name" is not among the keys, so a changed name in data is dropped without notice. Renaming
  // needs OnRenameGuild.
  postSigned(callback, UrlConstant::EDIT_INFO_GUILD,
             fieldsOf(data, {"slogan", "flag_icon", "flag_pattern", "flag_color"}));
}

void ServiceHelper::OnGetDataShopGuild(const Answer& callback) { get(callback, UrlConstant::GET_DATA_SHOP_GUILD); }

void ServiceHelper::OnResetShopGuild(const Answer& callback) {
  postSigned(callback, UrlConstant::RESET_ITEM_SHOP_GUILD);
}

void ServiceHelper::OnBuyShopGuildItem(const Answer& callback, int idItem) {
  postSigned(callback, UrlConstant::BUY_ITEM_SHOP_GUILD, {{"item_id", idItem}});
}

void ServiceHelper::GetInfoClubBoss(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_CLUB_BOSS, kEnciphered);
}

void ServiceHelper::GetTopClubBoss(const Answer& callback) { get(callback, UrlConstant::GET_TOP_CLUB_BOSS); }

void ServiceHelper::UpdateStartGameClubBoss(const Answer& callback) {
  postSigned(callback, UrlConstant::UPDATE_START_GAME_CLUB_BOSS);
}

void ServiceHelper::EndGameClubBoss(const Answer& callback, int64_t damage, int level, int powerPoint,
                                    const std::string& log, const std::string& lastLineUp) {
  // Only damage, a 64-bit number, goes into the hash list, so a damage of 70000 gives just 70000.
  // level, power_point and last_line_up are sent as plain fields.
  postSigned(callback, UrlConstant::END_GAME_CLUB_BOSS,
             {{"damage", damage},
              {"level", level},
              {"data", log},
              {"power_point", powerPoint},
              {"last_line_up", lastLineUp},
              resultHash({damage})});
}

void ServiceHelper::EndGameClubWar(const Answer& callback, const std::string& log) {
  // The log is the only field, without the damage, line-up or hash entry of the club boss report.
  postSigned(callback, UrlConstant::END_GAME_CLUB_WAR, {{"data", log}});
}

void ServiceHelper::GetInfoLandWar(const Answer& callback) { get(callback, UrlConstant::GET_INFO_LAND_WAR); }

void ServiceHelper::GetDetailLandLandWar(const Answer& callback, int idLand) {
  // A read that has to name a land, so it goes out as a signed form; GetInfoLandWar needs no field
  // and uses get.
  postSigned(callback, UrlConstant::GET_DETAIL_LAND_LAND_WAR, {{"id", idLand}});
}

void ServiceHelper::SearchLandWar(const Answer& callback, int pow) {
  postSigned(callback, UrlConstant::SEARCH_LAND_WAR, {{"pow", pow}});
}

void ServiceHelper::UpdateStartGameLandWar(const Answer& callback, const std::string& attackTeam) {
  // The attacking team is fixed at the start call; EndGameLandWar sends a line-up again, under
  // "last_line_up".
  postSigned(callback, UrlConstant::START_GAME_LAND_WAR, {{"attack_team", attackTeam}});
}

void ServiceHelper::EndGameLandWar(const Answer& callback, int level, int powerPoint, const std::string& log,
                                   const std::string& lastLineUp) {
  // resultHash is given an empty list here, and its entry still takes its place in the form. The
  // method takes no win or damage value.
  postSigned(
      callback, UrlConstant::END_GAME_LAND_WAR,
      {{"data", log}, {"last_line_up", lastLineUp}, resultHash({}), {"level", level}, {"power_point", powerPoint}});
}

void ServiceHelper::UnlockMinerLandWar(const Answer& callback) {
  postSigned(callback, UrlConstant::UNLOCK_MINER_LAND_WAR);
}

void ServiceHelper::UpgradeMinerLandWar(const Answer& callback, int idMiner) {
  postSigned(callback, UrlConstant::UPGRADE_MINER_LAND_WAR, {{"id", idMiner}});
}

void ServiceHelper::ClaimMinerLandWar(const Answer& callback, int idMiner) {
  postSigned(callback, UrlConstant::CLAIM_MINER_LAND_WAR, {{"id", idMiner}});
}

void ServiceHelper::BuyShieldLandWar(const Answer& callback, int idLand, int idShield) {
  // Both ids are ints, so a swapped pair compiles: the land comes first, the shield second. This
  // is the one land war call that names the land "land_id"; detail and cash-out send it as "id".
  postSigned(callback, UrlConstant::BUY_SHIELD_LAND_WAR, {{"land_id", idLand}, {"shield_id", idShield}});
}

void ServiceHelper::CashOutLandWar(const Answer& callback, int idLand) {
  postSigned(callback, UrlConstant::CASHOUT_LAND_WAR, {{"id", idLand}});
}

}  // namespace vorn
