#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "sandbox/frame/account.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/tables.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr int64_t kMostGold = 2'000'000'000;

/// Where one count is kept.
struct Stock {
  int64_t Free() const { return (record.GetLong(field) - reserved).Value(); }

  JsonMap record;
  std::string field;
  /// The part that cannot be spent, such as worn equipment.
  int64_t reserved = 0;
};

/// A holding that the command under way has moved: where it is kept, and what its grants added to it.
struct Moved {
  Stock stock;
  /// The general pieces' record, which names its pile by type and branch rather than by a key.
  JsonMap pile;
  int64_t granted = 0;
  bool charged = false;
};

/// What the wallet has moved in the command under way, by account, kind and key.
std::map<std::tuple<std::string, std::string, std::string>, Moved> moves;

/// The HTTP command being served and whether it is declared to spend; see ServedCommand.
std::optional<std::pair<std::string, bool>> served;

/// What every charge takes less than its cost, at least nothing: a test's way of moving the server's prices behind a
/// client's back.
int64_t priceCut = 0;

const TestOrder kPriceCut{
    "price_cut", [](const RealtimeObject& order, const RealtimeObject&) { priceCut = order.GetLong("less").Value(); }};

/// What the command under way has granted, written as a gift dictionary: for a test that sends commands without the
/// screens that would add the gifts that their answers show, each in a form of its own.
JsonMap granted() {
  const JsonMap gifts = JsonMap::New();
  for (const auto& [holding, moved] : moves) {
    const auto& [account, kind, key] = holding;
    if (moved.granted == 0) continue;
    if (kind == "piece_general") {
      ChildList(gifts, kind)
          .Add(JsonMap{
              {"type", moved.pile.Get("type")}, {"branch", moved.pile.Get("branch")}, {"quantity", moved.granted}});
    } else if (key.empty()) {
      gifts.Set(kind, moved.granted);
    } else {
      ChildMap(gifts, kind).Set(key, moved.granted);
    }
  }
  return gifts;
}

/// What the last command that charged granted, kept past the commands that its answer leads the client to send.
JsonMap grantedBySpend = JsonMap::New();

const TestOrder kGranted{"granted", [](const RealtimeObject&, const RealtimeObject& reply) {
                           reply.PutString("json", grantedBySpend.ToJson());
                         }};

JsonMap append(const Account& account, const char* collection, const JsonMap& record) {
  ChildList(account.Document(), collection).Add(record);
  return record;
}

JsonMap newPet(int id) {
  return {{"id", id},
          {"level", 0},
          {"star", 0},
          {"enhance", 0},
          {"evolve", 0},
          {"piece", 0},
          {"stat", 0},
          {"story_gift", 0},
          {"skill", JsonMap::New()},
          {"rune", JsonMap::New()},
          {"equip", JsonMap::New()}};
}

JsonMap newGuardian(int id) {
  return {{"guardian_id", id},    {"level", 0},           {"evolve", 0},          {"stat", 0},           {"piece", 0},
          {"level_passive_1", 0}, {"level_passive_2", 0}, {"level_passive_3", 0}, {"level_passive_4", 0}};
}

JsonMap petRecord(const Account& account, int id) {
  const JsonMap pet = account.FindPet(id);
  return pet ? pet : append(account, "pets", newPet(id));
}

/// The stock of a keyed kind; its record is absent while the player has never held any.
Stock findStock(const Account& account, std::string_view kind, const std::string& key) {
  const int id = JsonValue(key).ToInt().Value();
  if (kind == "piece") return {account.FindPet(id), "piece"};
  if (kind == "piece_guardian") return {account.FindGuardian(id), "piece"};
  if (kind == "equip") return {account.FindEquip(id), "quantity", account.FindEquip(id).GetLong("used").Value()};
  return {account.Document().GetDictionary("items").GetDictionary(kind), key};
}

Stock openStock(const Account& account, std::string_view kind, const std::string& key) {
  const Stock stock = findStock(account, kind, key);
  if (stock.record) return stock;
  const int id = JsonValue(key).ToInt().Value();
  if (kind == "piece") {
    append(account, "pets", newPet(id));
  } else if (kind == "piece_guardian") {
    append(account, "guardians", newGuardian(id));
  } else if (kind == "equip") {
    append(account, "equips", {{"equip_id", id}, {"quantity", 0}, {"used", 0}});
  } else {
    ChildMap(ChildMap(account.Document(), "items"), kind);
  }
  return findStock(account, kind, key);
}

Stock openGeneralPieces(const Account& account, const JsonMap& piece) {
  const int type = piece.GetInt("type").Value();
  const std::string branch = piece.GetString("branch");
  for (const JsonMap& held : account.Document().GetList("piece_general").Maps()) {
    if (held.GetInt("type") == type && held.GetString("branch") == branch) return {held, "quantity"};
  }
  return {append(account, "piece_general", {{"type", type}, {"branch", branch}, {"quantity", 0}}), "quantity"};
}

int64_t capOf(std::string_view kind) {
  if (kind == "gold") return kMostGold;
  if (kind == "exp") return std::numeric_limits<int64_t>::max();
  if (kind == "piece_choose_sssr") return StartUpFile("game_config").GetInt("max_piece_choose_sssr").Value();
  return std::numeric_limits<int>::max();
}

const char* shortageOf(std::string_view kind) {
  if (kind == "gold") return "not_enough_gold";
  return kind == "gem" ? "not_enough_gem" : "not_enough_material";
}

/// What the kinds that stand for several others are made of, each with that many.
JsonMap expand(std::string_view kind, const JsonValue& count) {
  if (kind == "full_stones") {
    return {{"stones", JsonMap{{"f", count}, {"w", count}, {"e", count}, {"t", count}, {"l", count}, {"d", count}}}};
  }
  if (kind == "three_keys") return {{"silver_key", count}, {"gold_key", count}, {"diamond_key", count}};
  if (kind == "ancient_chest_three_key") {
    return {{"ancient_chest_black_key", count}, {"ancient_chest_purple_key", count}, {"ancient_chest_red_key", count}};
  }
  if (kind == "ancient_chest_three_card") {
    return {{"ancient_chest_silver_card", count},
            {"ancient_chest_gold_card", count},
            {"ancient_chest_diamond_card", count}};
  }
  return {};
}

/// Moves the items of a gift dictionary into an account, or out of it.
class Transfer {
 public:
  /// A give-back returns what a charge took, as a grant that no gift of the answer shows.
  enum class Direction { Grant, Charge, GiveBack };

  Transfer(const Account& account, Direction direction) : account_(account), direction_(direction) {}

  void Move(const JsonMap& items) {
    for (const auto& [kind, value] : items) {
      if (const JsonMap parts = expand(kind, value)) {
        Move(parts);
      } else if (value.IsList()) {
        for (const JsonMap& record : value.AsList().Maps()) moveRecord(kind, record);
      } else if (value.IsMap()) {
        for (const auto& [key, count] : value.AsMap()) change(openStock(account_, kind, key), kind, count, key);
      } else {
        change({ChildMap(account_.Document(), "items"), kind}, kind, value);
      }
    }
  }

 private:
  void moveRecord(const std::string& kind, const JsonMap& record) {
    if (kind == "piece_general") return change(openGeneralPieces(account_, record), kind, record.Get("quantity"));
    if (direction_ == Direction::Charge) throw std::logic_error(kind + " cannot be a cost");
    if (kind == "pet") grantPet(record);
  }

  void grantPet(const JsonMap& record) {
    const int id = record.GetInt("id").Value();
    if (id < 1) return;
    const JsonMap pet = petRecord(account_, id);
    const bool isNew = pet.GetInt("stat") != 1;
    pet.Set("stat", 1).Set("level", std::max<int>(static_cast<int>(pet.GetInt("level")), 1));
    for (const char* field : {"level", "star", "enhance", "evolve"}) {
      if (record.ContainsKey(field)) pet.Set(field, record.GetInt(field));
    }
    if (isNew) Raise(account_, {.name = Signal::kPetGained, .details = pet});
  }

  void change(const Stock& stock, const std::string& kind, const JsonValue& count, const std::string& key = "") {
    // A fraction would read as 0 and make the item free.
    if (count.GetKind() != JsonValue::Kind::Integer) throw std::logic_error("the count of " + kind + " is not whole");
    const int64_t cost = count.ToLong().Value();
    Require(cost >= 0);
    if (cost == 0) return;
    // A price cut to nothing still charges, so that the answer says what the holding stands at.
    const int64_t amount = direction_ == Direction::Charge ? std::max<int64_t>(cost - priceCut, 0) : cost;
    const bool pile = kind == "piece_general";
    const std::string held = pile ? stock.record.Get("type").ToJson() + stock.record.GetString("branch") : key;
    Moved& moved = moves.try_emplace({account_.Id(), kind, held}, Moved{stock}).first->second;
    if (pile) moved.pile = stock.record;
    if (direction_ == Direction::Charge) {
      Require(stock.Free() >= amount, shortageOf(kind));
      Increase(stock.record, stock.field, -amount);
      moved.charged = true;
    } else {
      const int64_t before = stock.record.GetLong(stock.field).Value();
      stock.record.Set(stock.field, std::min(Increase(stock.record, stock.field, amount), capOf(kind)));
      if (direction_ == Direction::GiveBack) {
        moved.charged = true;
      } else {
        moved.granted += stock.record.GetLong(stock.field).Value() - before;
      }
    }
    if (amount == 0) return;
    Raise(account_, {direction_ == Direction::Charge ? Signal::kSpent : Signal::kEarned, kind, amount, {{"key", key}}});
  }

  const Account& account_;
  Direction direction_;
};

int64_t multiply(int64_t count, int64_t factor) {
  int64_t product = 0;
  Require(!__builtin_mul_overflow(count, factor, &product));
  return product;
}

JsonList scaleRecords(const JsonList& records, int64_t factor) {
  const JsonList scaled = records.Clone();
  for (const JsonMap& record : scaled.Maps()) {
    if (record.ContainsKey("quantity")) record.Set("quantity", multiply(record.GetLong("quantity").Value(), factor));
  }
  return scaled;
}

void addRecord(const JsonList& records, const JsonMap& added) {
  for (const JsonMap& record : records.Maps()) {
    const bool samePiece = record.Get("type") == added.Get("type") && record.Get("branch") == added.Get("branch");
    if (!samePiece || !added.ContainsKey("quantity")) continue;
    Increase(record, "quantity", added.GetLong("quantity"));
    return;
  }
  records.Add(added.Clone());
}

}  // namespace

int64_t Account::Count(std::string_view kind) const { return document_.GetDictionary("items").GetLong(kind).Value(); }

int64_t Account::Count(std::string_view kind, const std::string& key) const {
  return findStock(*this, kind, key).Free();
}

JsonMap Account::Grant(const JsonMap& gift) const {
  Transfer(*this, Transfer::Direction::Grant).Move(gift);
  return gift;
}

void Account::Charge(const JsonMap& cost) const {
  if (served && !served->second)
    throw std::logic_error(served->first + " charges, but its route is not declared to spend");
  Transfer(*this, Transfer::Direction::Charge).Move(cost);
}

void Account::GiveBack(const JsonMap& cost) const { Transfer(*this, Transfer::Direction::GiveBack).Move(cost); }

void BeginMoves() { moves.clear(); }

ServedCommand::ServedCommand(const std::string& path, bool spends) { served.emplace(path, spends); }

ServedCommand::~ServedCommand() { served.reset(); }

int64_t NextBalancesNumber() {
  // From the machine's clock in microseconds, so that a sandbox started again goes on above the numbers that its
  // clients have seen, and never twice the same.
  static int64_t last = 0;
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
  last = std::max(last + 1, static_cast<int64_t>(micros.count()));
  return last;
}

JsonMap SpentBalances(const std::string& accountId) {
  const JsonMap balances = JsonMap::New();
  if (std::ranges::any_of(moves, [](const auto& entry) { return entry.second.charged; })) grantedBySpend = granted();
  for (const auto& [holding, moved] : moves) {
    const auto& [account, kind, key] = holding;
    if (account != accountId || !moved.charged) continue;
    const int64_t balance = moved.stock.record.GetLong(moved.stock.field).Value() - moved.granted;
    if (kind == "piece_general") {
      ChildList(balances, kind)
          .Add(JsonMap{{"type", moved.pile.Get("type")}, {"branch", moved.pile.Get("branch")}, {"quantity", balance}});
    } else if (key.empty()) {
      balances.Set(kind, balance);
    } else {
      ChildMap(balances, kind).Set(key, balance);
    }
  }
  return balances;
}

std::vector<std::string> ChargedAccounts() {
  std::vector<std::string> accounts;
  for (const auto& [holding, moved] : moves) {
    const std::string& account = std::get<0>(holding);
    if (moved.charged && (accounts.empty() || accounts.back() != account)) accounts.push_back(account);
  }
  return accounts;
}

JsonMap ScaleGift(const JsonMap& gift, int64_t factor) {
  const JsonMap scaled = JsonMap::New();
  for (const auto& [kind, value] : gift) {
    if (value.IsList()) {
      scaled.Set(kind, scaleRecords(value.AsList(), factor));
    } else if (value.IsMap()) {
      scaled.Set(kind, ScaleGift(value.AsMap(), factor));
    } else {
      scaled.Set(kind, multiply(value.ToLong().Value(), factor));
    }
  }
  return scaled;
}

void AddToGift(const JsonMap& total, const JsonMap& gift) {
  for (const auto& [kind, value] : gift) {
    if (value.IsList()) {
      for (const JsonMap& record : value.AsList().Maps()) addRecord(ChildList(total, kind), record);
    } else if (value.IsMap()) {
      AddToGift(ChildMap(total, kind), value.AsMap());
    } else {
      Increase(total, kind, value.ToLong());
    }
  }
}

}  // namespace vorn::sandbox
