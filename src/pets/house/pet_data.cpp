/*
 * Pieces and stars come from the player's record, or are zero and a default without one; ownership
 * is looked up by catalogue id.
 */
#include "pets/house/pet_data.h"

#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn {

int PetData::Piece() const { return UserPet_ ? UserPet_->Piece() : 0; }
ClampedInt PetData::Star() const { return UserPet_ ? UserPet_->Star : ClampedInt(); }
bool PetData::Owned() const { return GameUtilities::CheckHavePet(PetModel_->Id); }

}  // namespace vorn
