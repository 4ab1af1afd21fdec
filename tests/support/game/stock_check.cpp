/*
 * Compares the player's stock as the client holds it in `UserInfo` with the account document in
 * the sandbox. `ExpectStockMatchesServer` reads the document once and holds counters, pets,
 * equipment, guardians and pieces against that one reading. Piles are first brought into maps
 * without zeros on both sides, so their order does not matter and a pile of 0 equals one that is
 * absent. Mismatches are reported without ending the check, so one call can show several.
 */
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

// Seven counters are compared at each call; `bagCounters` adds those the caller names, and each
// name must serve both as the client's counter and as the key in `items`.
void expectSameCounters(const JsonMap& items, const std::vector<std::string>& bagCounters) {
  const std::pair<const char*, int64_t> counters[] = {
      {"gold", UserInfo::Gold.Value()},
      {"gem", UserInfo::Gem.Value()},
      {"gem_soul", UserInfo::GemSoul.Value()},
      {"elixir", UserInfo::Elixir.Value()},
      {"battle_ticket", UserInfo::BattleTicket.Value()},
      {"flower_guardian", UserInfo::FlowerGuardian.Value()},
      {"fruit_guardian", UserInfo::FruitGuardian.Value()},
  };
  for (const auto& [kind, client] : counters) EXPECT_EQ(client, items.GetLong(kind)) << kind;
  for (const std::string& kind : bagCounters) {
    const HeldInt* client = UserInfo::FindBagCounter(kind);
    // The next line dereferences the pointer. A failed assertion returns from this function only:
    // the later counters and the stones are skipped, while the caller goes on to pets and the
    // rest.
    ASSERT_TRUE(client) << "no bag counter is called " << kind;
    EXPECT_EQ(client->Value(), items.GetLong(kind)) << kind;
  }
  for (const Shared<UserStone>& stone : UserInfo::UserStones) {
    EXPECT_EQ(stone->Quantiy, items.GetDictionary("stones").GetInt(stone->TypeStone)) << "stones " << stone->TypeStone;
  }
}

/// The counts by element, without those that are 0.
std::map<std::string, int> byElement(const JsonMap& piles) {
  std::map<std::string, int> counts;
  for (const auto& [element, count] : piles) {
    // {"w": 25, "f": 0} becomes {"w": 25}, which equals a side that has no "f" at all.
    if (count.ToInt() != 0) counts[element] = count.ToInt().Value();
  }
  return counts;
}

// Takes the whole account, since "piece_general" lies beside "items" and not in it.
void expectSamePieces(const JsonMap& account) {
  const JsonMap items = account.GetDictionary("items");
  const std::pair<const char*, const JsonMap&> keyed[] = {{"piece_super", UserInfo::PieceSuper},
                                                          {"piece_3sr", UserInfo::Piece3Sr},
                                                          {"piece_choose_ssr", UserInfo::PieceChooseSSR},
                                                          {"piece_choose_sssr", UserInfo::PieceChooseSSSR}};
  for (const auto& [kind, client] : keyed) EXPECT_EQ(byElement(client), byElement(items.GetDictionary(kind))) << kind;
  std::map<std::string, int> general, server;
  for (const Shared<UserPieceGeneral>& pile : UserInfo::UserPieceGenerals) {
    if (pile->Quantity != 0) general[pile->idPiece] = pile->Quantity.Value();
  }
  for (const JsonMap& pile : account.GetList("piece_general").Maps()) {
    // Builds the key in the form of the client's `idPiece`: type 3 with branch "w" gives "3_w".
    const std::string id = std::to_string(pile.GetInt("type").Value()) + "_" + pile.GetString("branch");
    if (pile.GetInt("quantity") != 0) server[id] = pile.GetInt("quantity").Value();
  }
  EXPECT_EQ(general, server) << "general pieces";
}

/// The amounts by id, without those that are 0.
using Amounts = std::map<int, int>;

Amounts amountsOf(const JsonList& records, const char* idKey, const char* amountKey) {
  Amounts amounts;
  for (const JsonMap& record : records.Maps()) {
    // With "equip_id" and "quantity", records of 7 with 2 and 9 with 0 give {7: 2}. Amounts of a
    // repeated id are not summed; the last that is not 0 stands.
    if (record.GetInt(amountKey) != 0) amounts[record.GetInt(idKey).Value()] = record.GetInt(amountKey).Value();
  }
  return amounts;
}

}  // namespace

void Game::ExpectStockMatchesServer(const std::vector<std::string>& bagCounters) {
  const JsonMap account = sandbox.ReadDocument("accounts", UserInfo::SmartFoxName());
  expectSameCounters(account.GetDictionary("items"), bagCounters);

  Amounts pieces, equips;
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    // A pet without pieces is left out here as `amountsOf` leaves it out of the account's list, so
    // this compares pieces, not which pets are owned.
    if (pet->Piece() != 0) pieces[pet->Id] = pet->Piece();
  }
  for (const Shared<UserEquip>& equip : UserInfo::UserEquips) {
    if (equip->Quantity != 0) equips[equip->Id] = equip->Quantity.Value();
  }
  EXPECT_EQ(pieces, amountsOf(account.GetList("pets"), "id", "piece")) << "pet pieces";
  EXPECT_EQ(equips, amountsOf(account.GetList("equips"), "equip_id", "quantity")) << "equipment";

  Amounts guardianPieces;
  for (const Shared<UserGuardian>& guardian : UserInfo::UserGuardians) {
    if (guardian->Piece != 0) guardianPieces[guardian->Id] = guardian->Piece.Value();
  }
  EXPECT_EQ(guardianPieces, amountsOf(account.GetList("guardians"), "guardian_id", "piece")) << "guardian pieces";
  expectSamePieces(account);
}

}  // namespace vorn
