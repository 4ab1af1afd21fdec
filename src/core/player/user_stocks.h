#pragma once

#include <string>

#include "core/holdings.h"
#include "core/json.h"

namespace vorn {

/// The player's stack of one equipment type.
struct UserEquip {
  explicit UserEquip(const JsonMap& dataEquip);

  int Rarity() const { return Id % 100; }

  int Id = 0;
  /// How many of the stack are worn.
  int Used = 0;
  HeldInt Quantity;
};

/// The player's stock of one kind of upgrade stone.
struct UserStone {
  UserStone(std::string id, int quantiy) : TypeStone(std::move(id)), Quantiy(quantiy) {}

  /// An element letter, "evo" or "legend".
  std::string TypeStone;
  HeldInt Quantiy;
};

/// The player's stock of pieces that fit any pet of one grade and element.
struct UserPieceGeneral {
  explicit UserPieceGeneral(const JsonMap& dataPiece);

  /// Its "quantity" is a text.
  JsonMap DataDictionary() const;

  int Type = 0;
  std::string Branch;
  HeldInt Quantity;
  /// "<type>_<element>".
  std::string idPiece;
};

}  // namespace vorn
