/*
 * Answers whether awakenings can be paid by spending pieces from a private copy. Both checks walk
 * the stocks in the order of the player's pets, take the first that will do and put nothing back.
 * When descending, CheckNotifyPetItem, meetsAll and meet call one another, so that a material
 * short of stars is itself tried for its next star. Pieces taken at one step are gone for the
 * later ones, which keeps them from being counted twice.
 */
#include "pets/awaken/awaken_readiness.h"

#include <algorithm>

#include "core/config/data_upgrade_config.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "pets/detail/pet_offers.h"

namespace vorn {

void MaterialNeed::Read(const JsonMap& entry) {
  if (entry.ContainsKey(ServerKey::STAR)) star = entry.GetInt(ServerKey::STAR).Value();
  if (entry.ContainsKey(ServerKey::PIECE)) quantity = entry.GetInt(ServerKey::PIECE).Value();
  if (entry.ContainsKey(ServerKey::TYPE)) type = entry.GetInt(ServerKey::TYPE).Value();
  if (entry.ContainsKey("is_branch")) is_branch = entry.GetInt("is_branch") == 1;
}

bool MaterialNeed::Admits(const PetModel& material, const PetModel& awakened) const {
  // A pet is never a material for its own awakening. With type 0 and is_branch set, any type high
  // enough to awaken will do, provided its Branch matches.
  return material.Type >= kFirstTypeThatAwakens && material.Id != awakened.Id && (type == 0 || material.Type == type) &&
         (!is_branch || material.Branch == awakened.Branch);
}

bool TakesPartInAwakening(const UserPet& pet) {
  return pet.Stat == 1 && pet.PetMod && pet.PetMod->Type >= kFirstTypeThatAwakens;
}

JsonMap NextStarRecord(const UserPet& pet) {
  return pet.PetMod ? DataUpgradeConfig::getRequiredUpgradeStar(pet.PetMod->TypeRarity, (pet.Star + 1).Value())
                    : JsonMap();
}

AwakenReadiness::AwakenReadiness() {
  for (const Shared<UserPet>& pet : UserInfo::UserPets) stocks.push_back({pet, ClampedInt(pet->Piece())});
}

bool AwakenReadiness::CheckNotifyPetItem(int id, bool descend) {
  // This iterator is used again after the nested checks, so stocks must not grow or shrink once
  // the constructor has filled it.
  const auto own = std::find_if(stocks.begin(), stocks.end(), [id](const Stock& each) { return each.pet->Id == id; });
  if (own == stocks.end()) return false;
  const JsonMap record = NextStarRecord(*own->pet);
  if (!record || own->pieces < record.GetInt(ServerKey::PIECE)) return false;
  // Coming back to the same pet with piecesTaken unchanged means that nothing was spent on the
  // way, and the descent would never end. If pet A's star costs no pieces and needs B, and B's
  // costs none and needs A, the second visit to A is refused. A return after pieces were spent is
  // allowed, since the stocks run out in the end.
  const std::pair step{id, piecesTaken};
  const bool isGoingRound = std::find(descent.begin(), descent.end(), step) != descent.end();
  if (isGoingRound) return false;

  // Taken after the step is noted, so that the step holds the total from before this pet's price.
  take(*own, record.GetInt(ServerKey::PIECE).Value());
  descent.push_back(step);
  const bool isPayable = meetsAll(record.GetList(ServerKey::PET), *own->pet, descend);
  descent.pop_back();
  if (isPayable) OnPayable(own->pieces.Value());
  return isPayable;
}

// Here, unlike in the slots, a key that an entry lacks keeps the value of the entry before.
bool AwakenReadiness::meetsAll(const JsonList& entries, const UserPet& awakened, bool descend) {
  MaterialNeed need;
  std::vector<int> used;
  for (const JsonValue& entry : entries) {
    if (!entry.IsMap()) continue;
    need.Read(entry.AsMap());
    meet(need, *awakened.PetMod, used, descend);
  }
  // Each entry must have added a pet: three entries with two met fail, and so does a list with an
  // entry that is not a map. An empty list passes.
  return std::ssize(used) == entries.Count();
}

void AwakenReadiness::meet(const MaterialNeed& need, const PetModel& awakened, std::vector<int>& used, bool descend) {
  for (Stock& stock : stocks) {
    if (!fits(stock, need, awakened, used)) continue;
    if (stock.pet->Star >= need.star) {
      take(stock, need.quantity);
      return used.push_back(stock.pet->Id);
    }
    // Without descend the search goes on to later pets. With it, the first pet that fits but lacks
    // stars settles the need, even when its own star cannot be paid.
    if (!descend) continue;
    if (CheckNotifyPetItem(stock.pet->Id, descend)) used.push_back(stock.pet->Id);
    return;
  }
}

bool AwakenReadiness::CanFill(const MaterialNeed& need, const PetModel& awakened, const std::vector<int>& excluded) {
  for (Stock& stock : stocks) {
    if (!fits(stock, need, awakened, excluded)) continue;
    if (stock.pet->Star >= need.star) return true;
    // The pieces for the slot are set aside first, so the star must be paid from the rest. With 50
    // pieces, a need of 20 and a star that costs 40, only 30 remain and the answer is no.
    take(stock, need.quantity);
    return CheckNotifyPetItem(stock.pet->Id, /*descend=*/true);
  }
  return false;
}

bool AwakenReadiness::fits(const Stock& stock, const MaterialNeed& need, const PetModel& awakened,
                           const std::vector<int>& excluded) {
  // A need with a quantity of 0 fits no pet.
  return TakesPartInAwakening(*stock.pet) && need.quantity > 0 && stock.pieces >= need.quantity &&
         need.Admits(*stock.pet->PetMod, awakened) &&
         std::find(excluded.begin(), excluded.end(), stock.pet->Id) == excluded.end();
}

void AwakenReadiness::take(Stock& stock, int pieces) {
  // Keeps piecesTaken from changing unless pieces are really spent, which the check for going
  // round relies on.
  if (pieces <= 0) return;
  stock.pieces -= pieces;
  piecesTaken += pieces;
}

}  // namespace vorn
