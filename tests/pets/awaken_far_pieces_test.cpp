#include <climits>

#include "core/config/data_upgrade_config.h"
#include "core/player/user_info.h"
#include "pets/awaken/awaken_readiness.h"
#include "tests/pets/pet_detail_steps.h"

namespace vorn {
namespace {

constexpr int kBlazemane = 3048;
constexpr int kPinchili = 2001;

Shared<UserPet> pet(int id) { return GameUtilities::GetUserPetById(id); }

// Pieces that the server counts at the end of an int are taken whole by each requirement in turn; what the check has
// taken stops at the end of its width rather than wrap.
TEST(Awakening, ReadinessTakesPiecesCountedAtTheEndOfAnInt) {
  Game game;
  UserInfo::UserPets = {pet(kPyrrow), pet(kBlazemane), pet(kPinchili)};
  pet(kPinchili)->Star = ClampedInt(3);
  pet(kBlazemane)->SetPiece(INT_MAX);
  pet(kPinchili)->SetPiece(INT_MAX);
  DataUpgradeConfig::StarConfig = JsonValue::Parse(R"([{"type_random":5,"star":5,"pet":[
      {"piece":2147483647},{"piece":2147483647}]}])")
                                      .AsList();
  EXPECT_TRUE(AwakenReadiness().CheckNotifyPetItem(kPyrrow, false));
  EXPECT_TRUE(AwakenReadiness().CheckNotifyPetItem(kPyrrow, true));
  EXPECT_EQ(pet(kBlazemane)->Piece(), INT_MAX) << "the check works on a copy";
}

}  // namespace
}  // namespace vorn
