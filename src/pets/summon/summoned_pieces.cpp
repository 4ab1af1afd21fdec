/*
 * Reads the pieces out of a summoned gift and judges whether they amount to a whole pet. The
 * constructor looks up the pet's model once, and the checks for showing off and for event points
 * build on that model and the quantity.
 */
#include "pets/summon/summoned_pieces.h"

#include "app/main_game_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/language_key.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "pets/summon/summon_ball_detail.h"

namespace vorn {
namespace {

// One threshold for two different fields: IsRare compares the pet's Type with it, ScoresEventPoint
// its TypeRarity.
constexpr int kLowestRare = 5;

}  // namespace

std::string getNameBall(int type) {
  const bool isKnown = type >= SummonBallDetail::BALL_GREEN && type <= SummonBallDetail::BALL_RED;
  return isKnown ? fmt::format("summon_ball_{}", type) : "";
}

// Only the first entry of the pieces is read, its key being the pet's id and its value the
// quantity.
SummonedPieces::SummonedPieces(const JsonMap& gift) {
  const JsonMap pieces = gift.GetDictionary(GiftKey::PIECE);
  petId = JsonValue(pieces.FirstKey()).ToInt().Value();
  quantity = pieces.GetInt(pieces.FirstKey()).Value();
  model = GameUtilities::GetPetModelById(petId);
}

// False when the model is missing, which also spares IsRare and ScoresEventPoint a check of their
// own before they read it.
bool SummonedPieces::isWholePet() const {
  return model && quantity >= DataUpgradeConfig::GetQuantityPieceNeedByType(model->TypeRarity, 0);
}

bool SummonedPieces::IsRare() const { return isWholePet() && model->Type >= kLowestRare; }
bool SummonedPieces::ScoresEventPoint() const { return isWholePet() && model->TypeRarity >= kLowestRare; }

// Reads the model unchecked, so it needs a known pet; IsRare being true guarantees one.
void SummonedPieces::Announce(int bannerType) const {
  MainGameController::Instance().SendBroadCast(
      LanguageKey::BROADCAST_SUMMON_PET, UserInfo::ServerId, std::nullopt,
      {MainGameController::BroadCastLiteral(UserInfo::DisplayName), getNameBall(bannerType),
       GameUtilities::GetTypeRarityName(model->TypeRarity), MainGameController::BroadCastLiteral(model->Name)});
}

void ShowPieceTooltip(int petId) {
  MainGameController::Instance().ShowTooltipItem(GiftKey::PIECE, {{std::to_string(petId), 0}}, "", {});
}

}  // namespace vorn
