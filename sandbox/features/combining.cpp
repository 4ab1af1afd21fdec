// Pets and guardians made out of their pieces.

#include "sandbox/features/combining.h"

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Charges pieces and turns them into a pet or a guardian. The guardian handler is reached through
// the route table here, while CombinePet is left to callers. Both treat "stat" 1 as already owned
// and refuse it.
constexpr int kGuardianPieces = 50;

// The price is in the star 0 row that shares the pet's "type_random"; with no such row the request
// is refused.
int piecesToCombine(const JsonMap& model) {
  for (const JsonMap& row : TableList("pet_star").Maps()) {
    if (row.GetInt("star") == 0 && row.GetInt("type_random") == model.GetInt("type_random"))
      return row.GetInt("piece").Value();
  }
  Refuse(kWrongData);
}

JsonValue combineGuardian(Request& request) {
  const Account player = request.Player();
  const int id = request.Int("guardian_id");
  player.Charge({{"piece_guardian", JsonMap{{std::to_string(id), kGuardianPieces}}}});
  const JsonMap guardian = player.FindGuardian(id);
  Require(guardian.GetInt("stat") != 1);
  return guardian.Set("stat", 1).Set("level", 1).Set("level_passive_1", 1);
}

const Routes kRoutes{Signed(UrlConstant::SUMMON_GUARDIAN, combineGuardian).Spends({{"guardian_id", 3}})};

// The 50 pieces of guardian 3 pay for exactly one summoning.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.Grant({{"piece", JsonMap{{"2007", 40}}}, {"piece_guardian", JsonMap{{"3", 50}}}});
                      }};

}  // namespace

JsonValue CombinePet(Request& request) {
  const Account player = request.Player();
  const int id = request.Int("pet_id");
  const JsonMap model = RequireRow(TableList("pet"), "id", id);
  // Ownership is checked before the charge, so a pet already owned costs no pieces.
  Require(model.GetInt("can_owned") == 1 && player.FindPet(id).GetInt("stat") != 1);
  player.Charge({{"piece", JsonMap{{std::to_string(id), piecesToCombine(model)}}}});
  player.Grant({{"pet", JsonList{JsonMap{{"id", id}}}}});
  // Looked up again after the grant, so the answer shows the pet as it now stands.
  return JsonMap{{"pet", player.FindPet(id)}};
}

}  // namespace vorn::sandbox
