/*
 * Sends the commands for the player's settings, profile, level and VIP gifts, power, exploring and
 * bag. Requests without fields that only fetch data use get; the rest use postSigned, whose answer
 * passes through takeBalances before the callback, so balances it carries are handed on first. An
 * answer refused for its token or login never reaches the callback, but other refusals do, so the
 * callback has to read the code itself.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::SaveDataSetting(const Answer& callback, const std::string& setting) {
  postSigned(callback, UrlConstant::SAVE_DATA_SETTING, {{"setting", setting}});
}

void ServiceHelper::OnSetUserAvatar(const Answer& callback, int avatarId) {
  postSigned(callback, UrlConstant::SET_USER_AVATAR, {{"avatar_id", avatarId}});
}

void ServiceHelper::OnRename(const Answer& callback, const std::string& userName) {
  postSigned(callback, UrlConstant::USER_RENAME, {{"full_name", userName}});
}

// This goes through postSigned because it has fields to send, and get takes none.
void ServiceHelper::OnGetUserProfile(const Answer& callback, const std::string& userId, int serverId,
                                     const std::string& typeProfile) {
  postSigned(callback, UrlConstant::VIEW_USER_PROFILE,
             {{"user_id", userId}, {"server_id", serverId}, {"type", typeProfile}});
}

void ServiceHelper::OnGetGiftLevelUp(const Answer& callback) { postSigned(callback, UrlConstant::GET_GIFT_LEVEL_UP); }

// The id is sent as level, so it has to be the VIP level whose gift is claimed.
void ServiceHelper::OnReceiveGiftVip(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::GET_GIFT_VIP, {{"level", id}});
}

void ServiceHelper::GetInfoPower(const Answer& callback) { get(callback, UrlConstant::INFO_POWER); }

void ServiceHelper::BuyPower(const Answer& callback, int quantity) {
  postSigned(callback, UrlConstant::BUY_POWER, {{"quantity", quantity}});
}

void ServiceHelper::GetInfoExplore(const Answer& callback) { get(callback, UrlConstant::EXPLORE); }

// lowerCase turns the bool into the word "true" or "false". The field is view_ads here, while the
// daily quests call theirs ads.
void ServiceHelper::ReceiveGiftExplore(const Answer& callback, bool isAds) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_EXPLORE, {{"view_ads", lowerCase(isAds)}});
}

void ServiceHelper::OnGetGiftBoxCampaign(const Answer& callback) {
  postSigned(callback, UrlConstant::GIFT_BOX_CAMPAIGN);
}

void ServiceHelper::OnGetDataBagItem(const Answer& callback) { get(callback, UrlConstant::GET_DATA_BAG_ITEM); }

// type fills the item field, the same one that OnSellItemInBag fills with idItem.
void ServiceHelper::OnOpenSpecialItem(const Answer& callback, const std::string& type, int quantity) {
  postSigned(callback, UrlConstant::OPEN_SPECIAL_ITEM, {{"item", type}, {"quantity", quantity}});
}

void ServiceHelper::OnSellItemInBag(const Answer& callback, const std::string& idItem, int quantity) {
  postSigned(callback, UrlConstant::SELL_ITEM_IN_BAG, {{"item", idItem}, {"quantity", quantity}});
}

void ServiceHelper::OnOpenPieceChoose(const Answer& callback, const std::string& type, const std::string& branch,
                                      int idPet, int quantity) {
  postSigned(callback, UrlConstant::OPEN_PIECE_CHOOSE,
             {{"item", type}, {"branch", branch}, {"pet_id", idPet}, {"quantity", quantity}});
}

void ServiceHelper::OnUpgradeBranchSoul(const Answer& callback, const std::string& branch) {
  postSigned(callback, UrlConstant::ON_UPGRADE_BRANCH_SOUL, {{"branch", branch}});
}

}  // namespace vorn
