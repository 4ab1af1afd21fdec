#pragma once

#include <string>

#include "engine/base/shared.h"

namespace vorn {

class JsonMap;
struct PetModel;

/// The banner's text key; empty for an unknown type.
std::string getNameBall(int type);

/// What one summoned card or bonus gift holds: some pieces of a single pet.
struct SummonedPieces {
  explicit SummonedPieces(const JsonMap& gift);

  /// A whole pet of grade 5 or more, which is shown off and announced.
  bool IsRare() const;
  /// A whole pet of rarity 5 or more, which scores in the summoning event.
  bool ScoresEventPoint() const;
  /// Tells the other players of the server.
  void Announce(int bannerType) const;

  int petId = 0;
  int quantity = 0;
  /// Empty for a pet that the tables lack.
  Shared<PetModel> model;

 private:
  bool isWholePet() const;
};

/// Opens the item tooltip of that pet's pieces.
void ShowPieceTooltip(int petId);

}  // namespace vorn
