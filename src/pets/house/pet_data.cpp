#include "pets/house/pet_data.h"

#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn {

int PetData::Piece() const { return UserPet_ ? UserPet_->Piece() : 0; }
int PetData::Star() const { return UserPet_ ? UserPet_->Star : 0; }
bool PetData::Owned() const { return GameUtilities::CheckHavePet(PetModel_->Id); }

}  // namespace vorn
