// A pet's next star.

#include "sandbox/features/awakening.h"

#include <set>

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr int kFirstTypeThatAwakens = 3;

JsonMap modelOf(const JsonMap& pet) { return RequireRow(TableList("pet"), "id", pet.GetInt("id")); }

JsonMap rowFor(const char* table, const JsonMap& model, int star) {
  for (const JsonMap& row : TableList(table).Maps()) {
    if (row.GetInt("star") == star && row.GetInt("type_random") == model.GetInt("type_random")) return row;
  }
  return {};
}

void chargePieces(const Account& player, const JsonMap& pet, const JsonMap& price) {
  player.Charge({{"piece", JsonMap{{pet.GetString("id"), price.GetInt("piece")}}}});
}

bool meets(const JsonMap& material, const JsonMap& need, const JsonMap& awakenedModel) {
  const JsonMap model = modelOf(material);
  return model.GetInt("type") >= kFirstTypeThatAwakens && material.GetInt("star") >= need.GetInt("star") &&
         (need.GetInt("type") == 0 || model.GetInt("type") == need.GetInt("type")) &&
         (need.GetInt("is_branch") != 1 || model.GetString("branch") == awakenedModel.GetString("branch"));
}

/// Each requirement takes the pieces of another pet. Gives those pets' records.
JsonList chargeMaterials(Request& request, const JsonMap& model, const std::vector<JsonMap>& needs) {
  const Account player = request.Player();
  const std::vector<int> ids = request.Ints("pets");
  Require(ids.size() == needs.size(), "not_enough_material");
  std::set<int> used{model.GetInt("id").Value()};
  const JsonList materials = JsonList::New();
  for (size_t index = 0; index < ids.size(); ++index) {
    const JsonMap material = player.OwnedPet(ids[index]);
    Require(used.insert(ids[index]).second && meets(material, needs[index], model));
    chargePieces(player, material, needs[index]);
    materials.Add(material);
  }
  return materials;
}

void grantSoul(const Account& player, const JsonMap& model, int newStar) {
  const auto pointsAt = [&](int star) { return rowFor("branch_soul_point", model, star).GetInt("point_soul"); };
  const auto gain = pointsAt(newStar) - pointsAt(newStar - 1);
  if (gain > 0) player.Grant({{"branch_soul", JsonMap{{model.GetString("branch"), gain}}}});
}

// One star's worth, on top of the pieces that the exchanges need.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.Grant({{"piece", JsonMap{{"3048", 10}}}});
                      }};

}  // namespace

JsonValue AwakenPet(Request& request) {
  const Account player = request.Player();
  const JsonMap pet = player.OwnedPet(request.Int("pet_id"));
  const JsonMap model = modelOf(pet);
  const auto star = pet.GetInt("star") + 1;
  const JsonMap price = rowFor("pet_star", model, static_cast<int>(star));
  Require(static_cast<bool>(price), "is_max_level");
  Require(model.GetInt("type") >= kFirstTypeThatAwakens && pet.GetInt("level") >= price.GetInt("level"));

  chargePieces(player, pet, price);
  if (price.GetInt("gem_soul") > 0) {
    player.Charge("gem_soul", price.GetInt("gem_soul"));
  } else {
    player.Charge({{"stones", JsonMap{{"legend", price.GetInt("legend_stone")}}}});
  }
  const JsonList materials = chargeMaterials(request, model, price.GetList("pet").Maps());
  pet.Set("star", star);
  grantSoul(player, model, static_cast<int>(star));
  Raise(player, {Signal::kPetUpgraded, "star"});
  return JsonMap{{"pet", pet}, {"pet_request", materials}};
}

}  // namespace vorn::sandbox
