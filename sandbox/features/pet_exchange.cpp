// The three pet exchanges: the swap for a drawn pet's pieces, and the super and legend pets' fixed offers.

#include <set>

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Trades pet pieces, with elixir or legend stones, for pieces of another pet. The swap takes two
// requests: drawSwap charges the player and stores both outcomes under kPending, then settleSwap
// grants one of them and clears the state. The super and legend exchanges charge and grant within
// one request, following the "request" list of the offer.
constexpr int kPieces = 50;
constexpr int kSwapFee = 50;
constexpr int kLowestSwapType = 5;
constexpr const char* kPending = "pet_switch";

JsonMap piecesOf(int petId, int count = kPieces) { return {{"piece", JsonMap{{std::to_string(petId), count}}}}; }

JsonMap modelOf(int petId) { return RequireRow(TableList("pet"), "id", petId); }

/// Another pet of the same rarity.
int drawCounterpart(const JsonMap& given) {
  std::vector<int> ids;
  for (const JsonMap& model : TableList("pet").Maps()) {
    const bool sameRarity = model.GetInt("type_random") == given.GetInt("type_random");
    // The given pet is left out, so a rarity with three ownable pets, the given one among them,
    // leaves two to draw from.
    if (sameRarity && model.GetInt("can_owned") == 1 && !model.IsSame(given)) ids.push_back(model.GetInt("id").Value());
  }
  // A pet alone in its rarity stops here, as Pick would have no id to choose.
  Require(!ids.empty());
  return Pick(ids);
}

JsonValue swapInfo(Request& request) {
  const Account player = request.Player();
  return JsonMap{{"elixir", player.Count("elixir")}, {"fee_elixir", kSwapFee}, {kPending, player.State(kPending)}};
}

// The given pieces, "A", are taken at once; the player later receives either those or the drawn ones, "B".
JsonValue drawSwap(Request& request) {
  const Account player = request.Player();
  const int id = request.Int("pet_id");
  const JsonMap model = modelOf(id);
  const JsonMap pending = player.State(kPending);
  // A second draw is refused until the first is settled; it would otherwise overwrite the record
  // of pieces already taken.
  Require(pending.IsNullOrEmpty() && player.OwnedPet(id) && model.GetInt("type") >= kLowestSwapType);
  player.Charge("elixir", kSwapFee);
  player.Charge(piecesOf(id));
  // Both outcomes are fixed here, so confirming can't draw again. Side "A" holds only the pieces:
  // cancelling does not return the elixir fee.
  pending.Set("A", piecesOf(id)).Set("B", piecesOf(drawCounterpart(model)));
  return JsonMap{{kPending, pending}};
}

JsonValue settleSwap(const Account& player, const char* side) {
  const JsonMap pieces = player.State(kPending).GetDictionary(side);
  Require(!pieces.IsNullOrEmpty());
  // Clearing drops both sides, so a repeated or opposite answer fails the check above and the swap
  // pays once.
  player.State(kPending).Clear();
  return JsonMap{{"gift", player.Grant(pieces)}};
}

// The "pet_id" here is the pet wanted, while in drawSwap it is the pet given.
JsonMap offerOf(const Request& request, const char* table) {
  return RequireRow(TableMap(table).GetList("list"), "pet_id", request.Int("pet_id"));
}

JsonValue exchangeForSuperPet(Request& request) {
  const Account player = request.Player();
  const JsonMap offer = offerOf(request, "pet_convert");
  player.Charge("elixir", TableMap("pet_convert").GetInt("elixir_cost"));
  for (const JsonMap& need : offer.GetList("request").Maps())
    player.Charge(piecesOf(need.GetInt("id").Value(), need.GetInt("piece").Value()));
  // The grant is kPieces, whatever counts the needs asked for.
  return JsonMap{{"gift", player.Grant(piecesOf(offer.GetInt("pet_id").Value()))}};
}

// A need without "branch" names one pet by its id. With the key it describes a group: an empty
// branch accepts any, "type_random" narrows it only if present, and the pet's "stat" must be 1.
bool meets(const Account& player, int petId, const JsonMap& need) {
  if (!need.ContainsKey("branch")) return petId == need.GetInt("id");
  const JsonMap model = modelOf(petId);
  const std::string branch = need.GetString("branch");
  if (!branch.empty() && model.GetString("branch") != branch) return false;
  if (need.ContainsKey("type_random") && model.GetInt("type_random") != need.GetInt("type_random")) return false;
  return player.FindPet(petId).GetInt("stat") == 1;
}

JsonValue exchangeForLegendPet(Request& request) {
  const Account player = request.Player();
  const JsonMap offer = offerOf(request, "pet_convert_legend");
  const std::vector<int> chosen = request.Ints("pet_required");
  std::set<int> used;
  for (const JsonMap& need : offer.GetList("request").Maps()) {
    // A need without "piece" is paid in stones and uses up none of the chosen pets.
    if (!need.ContainsKey("piece")) {
      player.Charge({{"stones", JsonMap{{"legend", need.GetInt("legend_stone")}}}});
      continue;
    }
    Require(used.size() < chosen.size());
    // The size of the set is the index of the next choice, so choices must follow the order of the
    // needs. For needs of pet, stones, pet, the pets are chosen[0] and chosen[1]; further ids are
    // ignored.
    const int petId = chosen[used.size()];
    // The insertion fails for an id already used, so choosing 3056 twice can't meet two needs.
    Require(meets(player, petId, need) && used.insert(petId).second);
    player.Charge(piecesOf(petId, need.GetInt("piece").Value()));
  }
  return JsonMap{{"gift", player.Grant(piecesOf(offer.GetInt("pet_id").Value()))}};
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_EXCHANGE_PET, swapInfo),
    Signed(UrlConstant::ON_EXCHANGE_PET, drawSwap).Spends({{"pet_id", 5005}}),
    Signed(UrlConstant::ON_CONFIRM_EXCHANGE_PET, [](Request& request) { return settleSwap(request.Player(), "B"); }),
    Signed(UrlConstant::ON_CANCEL_EXCHANGE_PET, [](Request& request) { return settleSwap(request.Player(), "A"); }),
    Signed(UrlConstant::ON_EXCHANGE_SUPER_PET, exchangeForSuperPet).Spends({{"pet_id", 3051}}),
    GetTable(UrlConstant::GET_INFO_CONFIG_PET_LEGEND, "pet_convert_legend"),
    Signed(UrlConstant::ON_EXCHANGE_LEGEND_PET, exchangeForLegendPet)
        .Within(BodyBytes::kText)
        .Spends({{"pet_id", 5011}, {"pet_required", JsonList{3056, 5005, 5001}}},
                {{"op", "grant"},
                 {"json", R"({"piece": {"3056": 50, "5005": 50, "5001": 50}, "stones": {"legend": 50}})"}}),
};

// Enough for the first super offer and the first legend offer.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.Grant({{"piece", JsonMap{{"3048", 50}, {"3049", 50}, {"3050", 30}, {"3056", 50}}}});
                      }};

}  // namespace
}  // namespace vorn::sandbox
