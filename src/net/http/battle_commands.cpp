/*
 * Sends the requests around battles: reading a mode's state, buying entries, announcing a start
 * and reporting an end. A typical round is a start call, the battle itself, then the matching end
 * call with the log and, in most modes, the line-up and a resultHash entry. Four of the start
 * calls can carry a start number chosen by the caller, and WithdrawStartGame later names a start
 * by that number. Nothing here remembers the number or checks that an end follows a start, so the
 * caller must hold on to it and keep the order.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

/// The fields of a start that carries the number by which it can be withdrawn, or of one that carries none.
JsonMap numbered(int64_t startNumber) {
  // Zero stands for "no number" and yields an empty form, so the key is left out rather than sent
  // as 0. A startNumber of 7 yields {"start_number": 7}; a negative one is also sent, since only 0
  // is special.
  return startNumber == 0 ? JsonMap::New() : JsonMap{{"start_number", startNumber}};
}

}  // namespace

void ServiceHelper::GetInfoTower(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_TOWER_VER_2, kEnciphered);
}

void ServiceHelper::UpdateStartGameTower(const Answer& callback, int64_t startNumber) {
  // The result of numbered is the whole form, so a start with 0 goes out with no fields of its
  // own. Pass a nonzero number if the start may have to be withdrawn.
  postSigned(callback, UrlConstant::UPDATE_START_GAME_TOWER, numbered(startNumber));
}

void ServiceHelper::WithdrawStartGame(const Answer& callback, int64_t startNumber) {
  // Goes through lasting() instead of straight through this object's own postSigned, which no
  // other request in these commands does. The number is put in directly, not through numbered, so
  // 0 would be sent as a value here; pass the same nonzero number that the start carried.
  lasting().postSigned(callback, UrlConstant::WITHDRAW_START_GAME, {{"start_number", startNumber}});
}

void ServiceHelper::EndGameTower(const Answer& callback, int win, int floor, int level, int powerPoint,
                                 const std::string& log, const std::string& lastLineUp, bool fastBattle) {
  // The hash list is win, floor, level, powerPoint, lastLineUp, fastBattle, whatever the order of
  // the form. A win of 1 on floor 12 at level 30 with powerPoint 5000 and no fast battle gives 1,
  // 12, 30, 5000, the line-up text, false. The log is sent as "data".
  postSigned(callback, UrlConstant::END_GAME_TOWER,
             {{"win", win},
              {"floor", floor},
              {"data", log},
              {"last_line_up", lastLineUp},
              resultHash({win, floor, level, powerPoint, lastLineUp, fastBattle}),
              {"level", level},
              {"power_point", powerPoint},
              {"fast_battle", fastBattle}});
}

void ServiceHelper::EndGameTowerAds(const Answer& callback, int floor) {
  // Needs only the floor; no log, line-up or hash entry is sent, unlike EndGameTower.
  postSigned(callback, UrlConstant::END_GAME_TOWER_ADS, {{"floor", floor}});
}

void ServiceHelper::ResetTower(const Answer& callback, int id) {
  // The id argument is sent under "type".
  postSigned(callback, UrlConstant::RESET_TOWER, {{"type", id}});
}

void ServiceHelper::OnBuyItemBonusTower(const Answer& callback, const std::string& items) {
  // The items come as one ready-made string and go out unparsed under the singular key "item".
  postSigned(callback, UrlConstant::BUY_ITEM_BONUS_TOWER, {{"item", items}});
}

void ServiceHelper::BuyEnergyTower(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_ENERGY_TOWER, {{"quantity", quantity}});
}

void ServiceHelper::CallWinBoss(const Answer& callback, int node, int mapId, int mapDiff, int win,
                                const std::string& info, int powerPoint, bool fastBattle) {
  // The hash list runs mapDiff, mapId, node, the reverse of both the parameters and the form. For
  // node 3, mapId 2, mapDiff 1, win 1, powerPoint 900 and no fast battle it takes 1, 2, 3, 1, 900,
  // false. All of the first four are ints, so a swapped pair would still compile.
  postSigned(callback, UrlConstant::WIN_BOSS,
             {{"node", node},
              {"map_id", mapId},
              {"map_diff", mapDiff},
              {"win", win},
              {"data", info},
              resultHash({mapDiff, mapId, node, win, powerPoint, fastBattle}),
              {"power_point", powerPoint},
              {"fast_battle", fastBattle}});
}

void ServiceHelper::GetNotifyHuntGuardian(const Answer& callback) {
  get(callback, UrlConstant::GET_GUARDIAN_NOTIFY, kEnciphered);
}

void ServiceHelper::GetInfoHuntGuardian(const Answer& callback) {
  get(callback, UrlConstant::GET_GUARDIAN_INFO, kEnciphered);
}

void ServiceHelper::BuyTicketHuntGuardian(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_TICKET_HUNT_GUARDIAN, {{"quantity", quantity}});
}

void ServiceHelper::UpdateStartGameHuntGuardian(const Answer& callback, int64_t startNumber) {
  // Same rule as the tower start: the number is included unless it is 0.
  postSigned(callback, UrlConstant::START_HUNT_GUARDIAN, numbered(startNumber));
}

void ServiceHelper::EndGameHuntGuardian(const Answer& callback, int64_t hp, int guardianId, int level, int powerPoint,
                                        const std::string& log, const std::string& lastLineUp, bool fastBattle) {
  // There is no win value; hp, a 64-bit number, leads both the form and the hash list. After it
  // the list takes guardianId, level, powerPoint, lastLineUp and fastBattle.
  postSigned(callback, UrlConstant::END_HUNT_GUARDIAN,
             {{"hp", hp},
              {"guardian_id", guardianId},
              {"data", log},
              {"last_line_up", lastLineUp},
              resultHash({hp, guardianId, level, powerPoint, lastLineUp, fastBattle}),
              {"level", level},
              {"power_point", powerPoint},
              {"fast_battle", fastBattle}});
}

void ServiceHelper::GetInfoWorldBoss(const Answer& callback) { get(callback, UrlConstant::GET_INFO_WORLD_BOSS); }

void ServiceHelper::UpdateStartGameWorldBoss(const Answer& callback) {
  // Takes no start number, so this start gives WithdrawStartGame nothing to name it by;
  // StartGameHellGate is the same.
  postSigned(callback, UrlConstant::UPDATE_START_GAME_WORLD_BOSS);
}

void ServiceHelper::EndGameWorldBoss(const Answer& callback, int64_t damage, int64_t hp, int /*node*/, int week,
                                     int season, int level, int powerPoint, const std::string& log,
                                     const std::string& lastLineUp) {
  // The node argument is unnamed and does not reach the request. The hash list starts with damage
  // and then hp, although the form puts hp first: damage 400, hp 600, week 2, season 1 gives 400,
  // 600, 2, 1. Both damage and hp are int64_t, so mixing them up at the call would go unnoticed by
  // the compiler.
  postSigned(callback, UrlConstant::END_WORLD_BOSS,
             {{"hp", hp},
              {"damage", damage},
              {"week", week},
              {"season", season},
              {"data", log},
              {"last_line_up", lastLineUp},
              resultHash({damage, hp, week, season}),
              {"level", level},
              {"power_point", powerPoint}});
}

void ServiceHelper::OnGetDataNewPetEvent(const Answer& callback) { get(callback, UrlConstant::GET_DATA_NEW_PET_EVENT); }

void ServiceHelper::UpdateStartGameNewPetEvent(const Answer& callback, int64_t startNumber) {
  postSigned(callback, UrlConstant::START_GAME_NEW_PET_EVENT, numbered(startNumber));
}

void ServiceHelper::EndGameNewPetEvent(const Answer& callback, int win, const std::string& log) {
  // win is the only value in the hash list; the log goes beside it as "data".
  postSigned(callback, UrlConstant::END_GAME_NEW_PET_EVENT, {{"win", win}, {"data", log}, resultHash({win})});
}

void ServiceHelper::OnGetGiftNewPetEvent(const Answer& callback, int node) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_NEW_PET_EVENT, {{"node", node}});
}

void ServiceHelper::BuyBattleTicket(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_BATTLE_TICKET, {{"quantity", quantity}});
}

void ServiceHelper::StartGameHellGate(const Answer& callback) {
  postSigned(callback, UrlConstant::START_GAME_HELL_GATE);
}

void ServiceHelper::EndGameHellGate(const Answer& callback, const std::string& log, int win) {
  // The same three entries as EndGameNewPetEvent, but this method takes the log before win.
  postSigned(callback, UrlConstant::END_GAME_HELL_GATE, {{"data", log}, {"win", win}, resultHash({win})});
}

void ServiceHelper::OnGetSweepGiftHellGGate(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_SWEEP_HELL_GATE);
}

void ServiceHelper::OnGetDataShopHellGate(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_SHOP_HELL_GATE);
}

void ServiceHelper::OnBuyShopHellGateItem(const Answer& callback, int idItem) {
  // The item id is sent under "floor", not under "item_id" as in the arena and guild shops.
  postSigned(callback, UrlConstant::BUY_ITEM_SHOP_HELL_GATE, {{"floor", idItem}});
}

void ServiceHelper::GetInfoAcientTreasure(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_ACIENT_TREASURE_V2);
}

void ServiceHelper::OnChooseBranchAcientTreasure(const Answer& callback, const std::string& branch) {
  postSigned(callback, UrlConstant::ON_CHOOSE_BRANCH_ACIENT_TREASURE, {{"branch", branch}});
}

void ServiceHelper::OnGetTopAcientTreasure(const Answer& callback, const std::string& branch) {
  // A ranking read that needs a branch, so it goes out as a signed form instead of through get.
  postSigned(callback, UrlConstant::ON_GET_TOP_ACIENT_TREASURE, {{"branch", branch}});
}

void ServiceHelper::OnGetConfigRewardAcientTreasure(const Answer& callback, const std::string& branch) {
  // Uses post rather than postSigned, with kEnciphered as the fourth argument. It is the one
  // request in these battle commands that sends fields without the signed call.
  post(callback, UrlConstant::ON_GET_CONFIG_AWARD_ACIENT_TREASURE, {{"branch", branch}}, kEnciphered);
}

void ServiceHelper::BuyLifeAcientTreasure(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_LIFE_ACIENT_TREASURE_VER_2, {{"quantity", quantity}});
}

void ServiceHelper::OnBuyItemAcientTreasure(const Answer& callback, const std::string& items) {
  postSigned(callback, UrlConstant::ON_BUY_ITEM_ACIENT_TREASURE, {{"item", items}});
}

void ServiceHelper::StartGameAcientTreasure(const Answer& callback, int64_t startNumber) {
  // An entry is left out when startNumber is 0, as for the tower, guardian and pet starts.
  postSigned(callback, UrlConstant::START_GAME_ACIENT_TREASURE, numbered(startNumber));
}

void ServiceHelper::EndGameAcientTreasure(const Answer& callback, int win, const std::string& branch, int level,
                                          int powerPoint, const std::string& log, const std::string& lastLineUp,
                                          bool fastBattle) {
  // Built like EndGameTower, with a branch in place of the floor. The hash list holds five values:
  // win, level, powerPoint, lastLineUp, fastBattle; branch is a string and goes only into the
  // form.
  postSigned(callback, UrlConstant::END_GAME_ACIENT_TREASURE,
             {{"win", win},
              {"branch", branch},
              {"data", log},
              {"last_line_up", lastLineUp},
              resultHash({win, level, powerPoint, lastLineUp, fastBattle}),
              {"level", level},
              {"power_point", powerPoint},
              {"fast_battle", fastBattle}});
}

}  // namespace vorn
