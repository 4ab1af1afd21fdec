/*
 * Sends the commands for pets, their equipment, runes and pieces, and for exchanges, summons and
 * guardians, each as one route with its named fields. All but two information requests go through
 * postSigned, which fetches a token first and then posts the fields along with that token and its
 * sign, so one call here makes at least two transfers when it succeeds. The other two use get,
 * which sends neither token nor fields. No argument is checked and no result is kept: the answer
 * reaches the callback as text.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

// kEnciphered concerns the answer: openAnswer decrypts the text before the callback sees it, while
// the form is built as for other commands and the token is still fetched with kPlain. Text that
// cannot be decrypted ends the command as a failure, and the callback is not called. isMax is an
// int sent unchanged as max_level, not a bool turned into a word.
void ServiceHelper::OnUpgradePet(const Answer& callback, const std::string& type, int petId, const std::string& pets,
                                 int isMax, int skillId) {
  postSigned(callback, UrlConstant::UPGRADE_PET_VER_2,
             {{"type", type}, {"pet_id", petId}, {"pets", pets}, {"max_level", isMax}, {"skill_id", skillId}},
             kEnciphered);
}

// The ids travel as one list under a single name: ids 4 and 9 share one equip_id field instead of
// repeating it.
void ServiceHelper::OnWearEquipPet(const Answer& callback, int petId, const std::vector<int>& equipId) {
  postSigned(callback, UrlConstant::WEAR_EQUIP, {{"pet_id", petId}, {"equip_id", JsonList::From(equipId)}});
}

void ServiceHelper::OnRemoveEquipPet(const Answer& callback, int petId, int type) {
  postSigned(callback, UrlConstant::REMOVE_EQUIP, {{"pet_id", petId}, {"type", type}});
}

void ServiceHelper::OnSellEquipPet(const Answer& callback, int equipId, int quantity) {
  postSigned(callback, UrlConstant::SELL_EQUIP, {{"equip_id", equipId}, {"quantity", quantity}});
}

void ServiceHelper::OnMergeEquipPet(const Answer& callback, int equipId, int quantity) {
  postSigned(callback, UrlConstant::MERGE_EQUIP, {{"equip_id", equipId}, {"quantity", quantity}});
}

void ServiceHelper::OnUpgradePetRune(const Answer& callback, int id, const std::string& type, int isMax) {
  postSigned(callback, UrlConstant::UPGRADE_RUNE_PET, {{"pet_id", id}, {"type", type}, {"max_level", isMax}},
             kEnciphered);
}

void ServiceHelper::OnResetPetRune(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::RESET_RUNE_PET, {{"pet_id", id}}, kEnciphered);
}

void ServiceHelper::OnClaimPetStory(const Answer& callback, int petId) {
  postSigned(callback, UrlConstant::CLAIM_GIFT_STORY, {{"pet_id", petId}});
}

void ServiceHelper::OnMergePiece(const Answer& callback, int type, const std::string& branch, int quantity) {
  postSigned(callback, UrlConstant::MERGE_PIECE, {{"type", type}, {"branch", branch}, {"quantity", quantity}});
}

// Unlike OnMergePiece this sends no type, so the route alone tells which merge is meant.
void ServiceHelper::OnMergePieceSuper(const Answer& callback, const std::string& branch, int quantity) {
  postSigned(callback, UrlConstant::MERGE_PIECE_SUPER, {{"branch", branch}, {"quantity", quantity}});
}

void ServiceHelper::OnMergePiece3SR(const Answer& callback, const std::string& branch, int quantity) {
  postSigned(callback, UrlConstant::MERGE_PIECE_3SR, {{"branch", branch}, {"quantity", quantity}});
}

// Both arguments are sent as the strings they are. Nothing here parses them, so their form is up
// to the caller.
void ServiceHelper::CallDecayPiece(const Answer& callback, const std::string& pieceJson,
                                   const std::string& pieceGuardianJson) {
  postSigned(callback, UrlConstant::DECAY_PIECE, {{"piece", pieceJson}, {"piece_guardian", pieceGuardianJson}});
}

void ServiceHelper::GetInfoExchangePet(const Answer& callback) { get(callback, UrlConstant::GET_INFO_EXCHANGE_PET); }

// idItem goes out as pet_id, the name that the super and legend exchanges use too; what differs is
// the route.
void ServiceHelper::OnExchangePet(const Answer& callback, int idItem) {
  postSigned(callback, UrlConstant::ON_EXCHANGE_PET, {{"pet_id", idItem}});
}

// The post carries no pet id, and neither does the cancel, so a caller cannot choose here which
// exchange is meant.
void ServiceHelper::OnConfirmExchangePet(const Answer& callback) {
  postSigned(callback, UrlConstant::ON_CONFIRM_EXCHANGE_PET);
}

void ServiceHelper::OnCancelExchangePet(const Answer& callback) {
  postSigned(callback, UrlConstant::ON_CANCEL_EXCHANGE_PET);
}

void ServiceHelper::OnExchangeSuperPet(const Answer& callback, int idItem) {
  postSigned(callback, UrlConstant::ON_EXCHANGE_SUPER_PET, {{"pet_id", idItem}});
}

void ServiceHelper::OnExchangeLegendPet(const Answer& callback, int petId, const std::vector<int>& arrPetRq) {
  postSigned(callback, UrlConstant::ON_EXCHANGE_LEGEND_PET,
             {{"pet_id", petId}, {"pet_required", JsonList::From(arrPetRq)}});
}

void ServiceHelper::OnGetDataSummonPet(const Answer& callback) { get(callback, UrlConstant::INFO_SUMMON_PET); }

void ServiceHelper::OnSummonPet(const Answer& callback, int summonId, int quantity, const std::string& type) {
  postSigned(callback, UrlConstant::ON_SUMMON_PET, {{"type", type}, {"summon_id", summonId}, {"quantity", quantity}});
}

void ServiceHelper::OnRefreshSummonPet(const Answer& callback) {
  postSigned(callback, UrlConstant::REFRESH_BRANCH_SUMMON_PET);
}

void ServiceHelper::OnRefreshPetWeekSummonPet(const Answer& callback) {
  postSigned(callback, UrlConstant::REFRESH_PET_WEEK_SUMMON_PET);
}

void ServiceHelper::OnGetGiftBonusSummonPet(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_BONUS_SUMMON_PET);
}

void ServiceHelper::OnGetGiftWeekBonusSummonPet(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_WEEK_BONUS_SUMMON_PET);
}

void ServiceHelper::OnSummonGuardian(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::SUMMON_GUARDIAN, {{"guardian_id", id}}, kEnciphered);
}

// petId goes out as guardian_id, so the caller passes a guardian's id here, as in the two commands
// below.
void ServiceHelper::OnUpgradeLevelGuardian(const Answer& callback, int petId, int isMax) {
  postSigned(callback, UrlConstant::UPGRADE_LEVEL_GUARDIAN, {{"guardian_id", petId}, {"max_level", isMax}},
             kEnciphered);
}

void ServiceHelper::OnUpgradeEvolveGuardian(const Answer& callback, int petId) {
  postSigned(callback, UrlConstant::UPGRADE_EVOLVE_GUARDIAN, {{"guardian_id", petId}}, kEnciphered);
}

// skillId is sent as passive_id, not as the skill_id that OnUpgradePet uses.
void ServiceHelper::OnUpgradeSkillGuardian(const Answer& callback, int petId, int skillId, int isMax) {
  postSigned(callback, UrlConstant::UPGRADE_SKILL_GUARDIAN,
             {{"guardian_id", petId}, {"passive_id", skillId}, {"max_level", isMax}}, kEnciphered);
}

}  // namespace vorn
