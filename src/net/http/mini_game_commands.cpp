/*
 * Sends the requests for wheels, dice, chests, card flips and similar mini games. Each game has a
 * get that reads its state and one or more signed posts that play, claim a bonus, buy coins or
 * reset. The argument that picks what to play or claim goes out under "type", "id", "item",
 * "type_box" or another key depending on the game, so a call copied from one game to another needs
 * its key checked. No result is worked out on this side: what was won can only come back through
 * the callback.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::OnGetDataTreasureWheel(const Answer& callback) { get(callback, UrlConstant::INFO_TREASURE_WHEEL); }

void ServiceHelper::OnGetGiftTreasureWheel(const Answer& callback, int type) {
  // type is an int here, while several other games in these commands send a string under the same
  // key.
  postSigned(callback, UrlConstant::GET_GIFT_TREASURE_WHEEL, {{"type", type}});
}

void ServiceHelper::OnGetGiftBonusTreasureWheel(const Answer& callback, int type) {
  postSigned(callback, UrlConstant::GET_GIFT_BONUS_TREASURE_WHEEL, {{"type", type}});
}

void ServiceHelper::OnGetDataTreasureWheelVer2(const Answer& callback) {
  get(callback, UrlConstant::INFO_TREASURE_WHEEL_VER2);
}

void ServiceHelper::OnGetGiftTreasureWheelVer2(const Answer& callback, int type) {
  // The second version builds the same form as the first and differs only in the address. The two
  // are separate methods, so a new field has to be added to each.
  postSigned(callback, UrlConstant::GET_GIFT_TREASURE_WHEEL_VER2, {{"type", type}});
}

void ServiceHelper::OnGetGiftBonusTreasureWheelVer2(const Answer& callback, int type) {
  postSigned(callback, UrlConstant::GET_GIFT_BONUS_TREASURE_WHEEL_VER2, {{"type", type}});
}

void ServiceHelper::OnGetDataWishingWheelSilver(const Answer& callback) {
  get(callback, UrlConstant::INFO_WISHING_WHEEL_SILVER);
}

void ServiceHelper::OnGetGiftWishingWheelSilver(const Answer& callback, int quantity) {
  // quantity says how many turns this one request asks for, so ten turns are one call with 10, not
  // ten calls.
  postSigned(callback, UrlConstant::GET_GIFT_WISHING_WHEEL_SILVER, {{"quantity", quantity}});
}

void ServiceHelper::OnResetDataWishingWheelSilver(const Answer& callback, const std::string& type) {
  // The reset is told by a string which part to reset, unlike the resets of the fame wheel, summon
  // chess and treasure hunting, which send no fields.
  postSigned(callback, UrlConstant::RESET_WISHING_WHEEL_SILVER, {{"type", type}});
}

void ServiceHelper::BuyWishingWheelSilver(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_WISHING_WHEEL_SILVER, {{"quantity", quantity}});
}

void ServiceHelper::OnGetDataWishingWheelGold(const Answer& callback) {
  get(callback, UrlConstant::INFO_WISHING_WHEEL_GOLD);
}

void ServiceHelper::OnGetGiftWishingWheelGold(const Answer& callback, int quantity) {
  // The gold wheel mirrors the silver one call for call, with the same keys and its own addresses;
  // take care to pair a buy, spin or reset with the right wheel.
  postSigned(callback, UrlConstant::GET_GIFT_WISHING_WHEEL_GOLD, {{"quantity", quantity}});
}

void ServiceHelper::OnResetDataWishingWheelGold(const Answer& callback, const std::string& type) {
  postSigned(callback, UrlConstant::RESET_WISHING_WHEEL_GOLD, {{"type", type}});
}

void ServiceHelper::BuyWishingWheelGold(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_WISHING_WHEEL_GOLD, {{"quantity", quantity}});
}

void ServiceHelper::OnGetDataFameWheel(const Answer& callback) { get(callback, UrlConstant::GET_INFO_FAME_WHEEL); }

void ServiceHelper::OnGetGiftFameWheel(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::GET_GIFT_FAME_WHEEL, {{"quantity", quantity}});
}

void ServiceHelper::OnGetGiftBonusFameWheel(const Answer& callback, int id) {
  // The bonus is picked by "id", although the treasure wheels pick theirs by "type".
  postSigned(callback, UrlConstant::GET_GIFT_BONUS_FAME_WHEEL, {{"id", id}});
}

void ServiceHelper::BuyFameCoin(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_FAME_COIN, {{"quantity", quantity}});
}

void ServiceHelper::OnResetPetFameWheel(const Answer& callback) {
  postSigned(callback, UrlConstant::RESET_PET_FAME_WHEEL);
}

void ServiceHelper::OnGetDataNewbieSuperWheel(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_NEWBIE_SUPER_WHEEL);
}

void ServiceHelper::OnGetGiftNewbieSuperWheel(const Answer& callback) {
  // No fields are sent, so there is neither a quantity nor a type to choose on this wheel.
  postSigned(callback, UrlConstant::GET_GIFT_NEWBIE_SUPER_WHEEL);
}

void ServiceHelper::OnGetDataEarthWheel(const Answer& callback) { get(callback, UrlConstant::GET_INFO_EARTH_WHEEL); }

void ServiceHelper::OnGetGiftEarthWheel(const Answer& callback, int quantity, const std::string& type) {
  // The form carries both how many and which kind, with quantity as the first argument after the
  // callback. OnRunSlotMachine takes the same two in the opposite order.
  postSigned(callback, UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", quantity}, {"type", type}});
}

void ServiceHelper::OnOpenRewardEarthWheel(const Answer& callback, const std::string& id, int quantity) {
  // The id is a string and goes out under "item", beside the number to open.
  postSigned(callback, UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", id}, {"quantity", quantity}});
}

void ServiceHelper::OnGetDataEventSummonChess(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_SUMMON_CHESS);
}

void ServiceHelper::OnOpenSummonChessBox(const Answer& callback, const std::string& type, int quantity) {
  // The box kind is sent as "type_box", not "type", and the form lists quantity first although the
  // method takes it last.
  postSigned(callback, UrlConstant::OPEN_SUMMON_CHESS_BOX, {{"quantity", quantity}, {"type_box", type}});
}

void ServiceHelper::OnReceiveBonusSummonChess(const Answer& callback, int id) {
  // An int id picks this bonus, while OnReceiveChessBoxBonus16 picks its own by a string under
  // "type".
  postSigned(callback, UrlConstant::RECEIVE_BONUS_SUMMON_CHESS, {{"id", id}});
}

void ServiceHelper::OnReceiveChessBoxBonus16(const Answer& callback, const std::string& type) {
  postSigned(callback, UrlConstant::RECEIVE_BONUS_SUMMON_CHESS_16, {{"type", type}});
}

void ServiceHelper::OnResetEventChessBox(const Answer& callback) {
  postSigned(callback, UrlConstant::RESET_SUMMON_CHESS);
}

void ServiceHelper::OnGetDataEventSantaGift(const Answer& callback) { get(callback, UrlConstant::GET_DATA_SANTA_GIFT); }

void ServiceHelper::OnRollDiceSantaGift(const Answer& callback, const std::string& type) {
  postSigned(callback, UrlConstant::ROLL_DICE_SANTA_GIFT, {{"type", type}});
}

void ServiceHelper::OnReceiveBonusSantaGift(const Answer& callback, int type) {
  // The int argument is named type but is sent under "id"; the "type" key of OnRollDiceSantaGift
  // holds a string.
  postSigned(callback, UrlConstant::RECEIVE_BONUS_SANTA_GIFT, {{"id", type}});
}

void ServiceHelper::OnGetDataEventTreasureHunting(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_TREASURE_HUNTING);
}

void ServiceHelper::OnFlipTreasureHunting(const Answer& callback, const std::string& type, int id) {
  // Two values are needed for a flip: a string kind and the int id. For type "a" and id 3 the form
  // is {"type": "a", "id": 3}.
  postSigned(callback, UrlConstant::FLIP_TREASURE_HUNTING, {{"type", type}, {"id", id}});
}

void ServiceHelper::OnOpenChestTreasureHunting(const Answer& callback) {
  // Nothing tells the server which chest is meant, as the request has no fields of its own.
  postSigned(callback, UrlConstant::OPEN_CHEST_TREASURE_HUNTING);
}

void ServiceHelper::OnReceiveBonusTreasureHunting(const Answer& callback, int checkpoint) {
  // The bonus is named by its checkpoint, sent as given and not turned into an index.
  postSigned(callback, UrlConstant::RECEIVE_BONUS_TREASURE_HUNTING, {{"checkpoint", checkpoint}});
}

void ServiceHelper::OnResetDataTreasureHunting(const Answer& callback) {
  postSigned(callback, UrlConstant::RESET_TREASURE_HUNTING);
}

void ServiceHelper::OnGetDataEventSlotMachine(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_SLOT_MACHINE);
}

void ServiceHelper::OnRunSlotMachine(const Answer& callback, const std::string& type, int quantity) {
  // Running the machine and collecting the gift are one request, so there is no separate claim
  // call for this game.
  postSigned(callback, UrlConstant::GET_GIFT_SLOT_MACHINE, {{"type", type}, {"quantity", quantity}});
}

void ServiceHelper::OnGetDataEventYolo(const Answer& callback) { get(callback, UrlConstant::GET_INFO_EVENT_YOLO); }

void ServiceHelper::OnGetGiftEventYolo(const Answer& callback, const std::string& choose) {
  // The player's choice goes out as a string under "choose"; the bonus below is a separate
  // request.
  postSigned(callback, UrlConstant::GET_GIFT_EVENT_YOLO, {{"choose", choose}});
}

void ServiceHelper::OnGetBonusEventYolo(const Answer& callback, int id) {
  // The id is sent under "type", the reverse of OnReceiveBonusSantaGift, which sends a type under
  // "id".
  postSigned(callback, UrlConstant::GET_BONUS_EVENT_YOLO, {{"type", id}});
}

}  // namespace vorn
