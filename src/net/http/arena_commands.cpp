/*
 * Turns each arena action into one HTTP request and passes the caller's callback along with it.
 * Reads that need no input go through get with just an address; the rest go through postSigned,
 * mostly with a small map of named fields. The line-up update and two of the three end-of-game
 * reports also put a resultHash entry into that map, built from arguments that travel as plain
 * fields too. The methods return nothing, so a caller learns the outcome through the callback, and
 * the order between calls, such as rival search before battle report, is left to the caller.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::GetArenaStatus(const Answer& callback) { get(callback, UrlConstant::GET_ARENA_STATUS); }

void ServiceHelper::GetInfoArena(const Answer& callback) { get(callback, UrlConstant::GET_INFO_ARENA); }

void ServiceHelper::GetTopAllArena(const Answer& callback) { get(callback, UrlConstant::GET_TOP_ALL_ARENA); }

void ServiceHelper::GetConfigArenaReward(const Answer& callback) { get(callback, UrlConstant::CONFIG_ARENA_REWARD); }

void ServiceHelper::FindRivalArena(const Answer& callback) {
  // The empty map is spelled out because kEnciphered is the fourth argument and cannot be given
  // without a third.
  postSigned(callback, UrlConstant::FIND_RIVAL_ARENA_VER_2, {}, kEnciphered);
}

void ServiceHelper::UpdateLineUpDefendArena(const Answer& callback, const std::string& team, int level,
                                            int powerPoint) {
  // The hash list has its own order, apart from that of the form. With team "A", level 5 and
  // powerPoint 1200 it takes 5, 1200, "A", while the form starts with the team under "data".
  postSigned(callback, UrlConstant::SET_LINE_UP_DEFEND_ARENA,
             {{"data", team}, {"level", level}, {"power_point", powerPoint}, resultHash({level, powerPoint, team})});
}

void ServiceHelper::BuyTicketArena(const Answer& callback, int quantity, bool isAds) {
  // is_ads goes in as a plain bool; BuyTicketArenaPVP has no such field.
  postSigned(callback, UrlConstant::BUY_TICKET_ARENA, {{"quantity", quantity}, {"is_ads", isAds}});
}

void ServiceHelper::EndGameArena(const Answer& callback, const std::string& userId, int win, int level, int powerPoint,
                                 const std::string& log, const std::string& lastLineUp) {
  // The battle log travels as "data", the same key the defending line-up uses above. The hash list
  // is win, level, powerPoint, lastLineUp: a win of 1 at level 8 with powerPoint 3000 gives 1, 8,
  // 3000 and the line-up text.
  postSigned(callback, UrlConstant::END_GAME_ARENA,
             {{"win", win},
              {"level", level},
              {"data", log},
              {"power_point", powerPoint},
              {"user_id", userId},
              {"last_line_up", lastLineUp},
              resultHash({win, level, powerPoint, lastLineUp})});
}

void ServiceHelper::GetInfoArenaPVP(const Answer& callback) { get(callback, UrlConstant::GET_INFO_ARENA_PVP); }

void ServiceHelper::GetTopAllArenaPVP(const Answer& callback) { get(callback, UrlConstant::GET_TOP_ALL_ARENA_PVP); }

void ServiceHelper::GetTopStreakArenaPVP(const Answer& callback) {
  get(callback, UrlConstant::GET_TOP_STREAK_ARENA_PVP);
}

void ServiceHelper::GetConfigArenaPVPReward(const Answer& callback) {
  get(callback, UrlConstant::CONFIG_ARENA_PVP_REWARD);
}

void ServiceHelper::BuyTicketArenaPVP(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_TICKET_ARENA_PVP, {{"quantity", quantity}});
}

void ServiceHelper::EndGameArenaPVP(const Answer& callback, int level, int powerPoint, const std::string& log,
                                    const std::string& lastLineUp) {
  // Takes neither a win value nor a user id, unlike EndGameArena, so both the form and the hash
  // list begin with level.
  postSigned(callback, UrlConstant::END_GAME_ARENA_PVP,
             {{"level", level},
              {"data", log},
              {"power_point", powerPoint},
              {"last_line_up", lastLineUp},
              resultHash({level, powerPoint, lastLineUp})});
}

void ServiceHelper::BuyLifeArenaSkill(const Answer& callback) {
  postSigned(callback, UrlConstant::BUY_LIFE_ARENA_SKILL);
}

void ServiceHelper::OnReceiveItemArenaSkill(const Answer& callback, int index) {
  postSigned(callback, UrlConstant::RECEIVE_ITEM_ARENA_SKILL, {{"index", index}});
}

void ServiceHelper::OnUnlockAllItemArenaSkill(const Answer& callback) {
  postSigned(callback, UrlConstant::UN_LOCK_ARENA_SKILL);
}

void ServiceHelper::EndGameArenaSkill(const Answer& callback, const std::string& log) {
  // The log is the whole report: no level, power or hash entry goes with it.
  postSigned(callback, UrlConstant::END_GAME_ARENA_SKILL, {{"data", log}});
}

void ServiceHelper::OnGetDataShopArena(const Answer& callback) { get(callback, UrlConstant::GET_DATA_SHOP_ARENA); }

void ServiceHelper::OnResetShopArena(const Answer& callback) {
  postSigned(callback, UrlConstant::RESET_ITEM_SHOP_ARENA);
}

void ServiceHelper::OnBuyShopArenaItem(const Answer& callback, int idItem) {
  // The shop names its key "item_id", while the challenge gifts below use "id".
  postSigned(callback, UrlConstant::BUY_ITEM_SHOP_ARENA, {{"item_id", idItem}});
}

void ServiceHelper::OnGetDataArenaChallenge(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_ARENA_CHALLENGE);
}

void ServiceHelper::OnReceiveGiftArenaChallenge(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_ARENA_CHALLENGE, {{"id", id}});
}

void ServiceHelper::OnBuyGiftArenaChallenge(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::BUY_GIFT_ARENA_CHALLENGE, {{"id", id}});
}

void ServiceHelper::OnGetDataArenaChallengePvp(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_ARENA_CHALLENGE_PVP);
}

void ServiceHelper::OnReceiveGiftArenaChallengePvp(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_ARENA_CHALLENGE_PVP, {{"id", id}});
}

void ServiceHelper::OnBuyGiftArenaChallengePvp(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::BUY_GIFT_ARENA_CHALLENGE_PVP, {{"id", id}});
}

void ServiceHelper::OnGetDataAccumulateGlory(const Answer& callback) {
  get(callback, UrlConstant::INFO_ACCUMULATE_GLORY);
}

void ServiceHelper::OnGetGiftAccumulateGlory(const Answer& callback, int type) {
  // The argument is called type, but the request carries it under "id".
  postSigned(callback, UrlConstant::RECEIVE_GIFT_ACCUMULATE_GLORY, {{"id", type}});
}

}  // namespace vorn
