#pragma once

#include <utility>
#include <vector>

#include "core/json.h"
#include "engine/base/action.h"
#include "engine/base/shared.h"

namespace vorn {

class UserPet;
struct PetModel;

/// What an awakening asks of the pet whose pieces are given up for one of its requirements.
struct MaterialNeed {
  /// A key that the entry lacks leaves its value as it is.
  void Read(const JsonMap& entry);
  /// Whether it is the right kind of pet, whatever its stars and pieces.
  bool Admits(const PetModel& material, const PetModel& awakened) const;

  int star = 0;
  int quantity = 0;
  /// 0 for any.
  int type = 0;
  bool is_branch = false;
};

/// Owned, and of a grade that can be awakened or given up for an awakening.
bool TakesPartInAwakening(const UserPet& pet);
/// The price of the pet's next star; absent at its highest.
JsonMap NextStarRecord(const UserPet& pet);

/// Tries out awakenings on a copy of the player's pieces; currency and level play no part. Pieces that one check has
/// taken stay taken, even when it fails, so each question needs an object of its own.
class AwakenReadiness {
 public:
  AwakenReadiness();

  /// Whether the pet's next star can be paid. With `descend`, a material that lacks stars counts when its own next star
  /// can be paid.
  bool CheckNotifyPetItem(int id, bool descend);
  /// Whether the first pet that fits the need, leaving those ids aside, has the stars or can gain one.
  bool CanFill(const MaterialNeed& need, const PetModel& awakened, const std::vector<int>& excluded);

  /// Gets the pieces left to each pet whose star could be paid, those of a descent included.
  Action<int> OnPayable;

 private:
  struct Stock {
    Shared<UserPet> pet;
    ClampedInt pieces;
  };

  static bool fits(const Stock& stock, const MaterialNeed& need, const PetModel& awakened,
                   const std::vector<int>& excluded);
  bool meetsAll(const JsonList& entries, const UserPet& awakened, bool descend);
  /// Adds the pet that meets the need, if there is one, to `used`.
  void meet(const MaterialNeed& need, const PetModel& awakened, std::vector<int>& used, bool descend);
  void take(Stock& stock, int pieces);

  std::vector<Stock> stocks;
  ClampedInt piecesTaken;
  /// The pets being checked, outermost first, each with `piecesTaken` as it was at its start.
  std::vector<std::pair<int, ClampedInt>> descent;
};

}  // namespace vorn
