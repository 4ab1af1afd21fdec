#pragma once

#include <string>

#include "core/holdings.h"
#include "engine/scene/component.h"

namespace vorn {

class PetController;

/// The pieces that one exchange yields.
inline constexpr int kExchangedPieces = 50;

/// The spot on which an exchange shows a pet's model.
class ExchangePetStage : public Component {
 public:
  /// The model appears once its bundle has loaded. With an effect, it fades in while that plays.
  void Show(int petId, const Ref<Node>& effect = {});
  void Clear();
  void FadeIn(const Ref<Node>& effect);

 private:
  void createPet(int petId, const Ref<Node>& effect);

  int star = 0;  // unless 0, the model wears the skin of that star
  FIELDS(star)

  int wantedPetId = 0;
  Ref<PetController> pet;
};

/// 0 when the player has no record of the pet.
int PiecesOf(int petId);
/// Adds to the player's pieces of the pet, when there is a record of it.
void AddPieces(int petId, HoldingCount count);
/// The player's pieces of the pet, followed by what an exchange adds.
std::string PiecesWithGain(int petId);
/// Puts the small card of the pet's piece into the holder, and shows the holder's parent.
void ShowPieceBadge(const Ref<Node>& holder, int petId);

}  // namespace vorn
