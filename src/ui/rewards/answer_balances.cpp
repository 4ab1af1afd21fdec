#include "ui/rewards/answer_balances.h"

#include <functional>
#include <map>
#include <vector>

#include "app/home_notices.h"
#include "core/constants/gift_key.h"
#include "core/holdings.h"
#include "core/player/gift_counters.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {
namespace {

using View = Enums::InfoUserView;

/// What the counters that the balances of the answer being handled set stood at before them.
std::map<std::string, int64_t, std::less<>> before;

/// The number of the answer whose balance each holding was set to last, by the holding's name, for the account named.
std::map<std::string, int64_t, std::less<>> setBy;
std::string setByAccount;

/// One holding that a balance sets, checked with the others before any is set.
struct Setting {
  /// The kind, and the key of a keyed holding.
  std::string holding;
  std::function<void()> set;
  std::optional<View> view;
};

class Settings {
 public:
  explicit Settings(const std::string& command) : command(command) {}

  template <Holding Kind>
  void Add(Kind& holding, HoldingCount count, std::string_view name, std::optional<View> view = std::nullopt,
           std::string_view key = "") {
    const std::string identity = identityOf(name, key);
    settings.push_back({identity,
                        [&holding, count, name = std::string(name), identity] {
                          const int64_t held = holdings::Held(holding);
                          if (SetHolding(holding, count, name)) before.emplace(identity, held);
                        },
                        view});
    if (!HoldsWhole(holding, count)) refused = Refused{std::string(name), count.Shown()};
  }
  /// A currency, whose fall is reported as spent.
  template <Holding Kind>
  void AddCurrency(Kind& holding, HoldingCount count, std::string_view name, View view) {
    Add(holding, count, name, view);
    settings.back().set = [&holding, count, name = std::string(name), command = command] {
      const int64_t held = holdings::Held(holding);
      if (!SetHolding(holding, count, name)) return;
      before.emplace(name, held);
      if (held > count.Shown()) UserInfo::ReportSpent(name, held - count.Shown(), command);
    };
  }
  /// A count that its record keeps as a plain number.
  void AddPlain(std::function<void(int)> set, HoldingCount count, std::string_view name, std::string_view key) {
    const int width = 0;
    if (!HoldsWhole(width, count)) refused = Refused{std::string(name), count.Shown()};
    settings.push_back({identityOf(name, key), [set, count] { set(static_cast<int>(count.Shown())); }, std::nullopt});
  }

  /// Sets what no later-numbered answer has set already.
  void Apply(int64_t number) const {
    if (refused) return RefuseCountBeyondWidth(refused->name, 0, refused->count);
    for (const Setting& setting : settings) {
      int64_t& last = setBy[setting.holding];
      if (number != 0 && last >= number) continue;
      last = std::max(last, number);
      setting.set();
      if (setting.view) HomeNotices::RefreshCounter(*setting.view);
    }
  }

 private:
  struct Refused {
    std::string name;
    int64_t count = 0;
  };

  static std::string identityOf(std::string_view name, std::string_view key) {
    return key.empty() ? std::string(name) : fmt::format("{} {}", name, key);
  }

  const std::string& command;
  std::vector<Setting> settings;
  std::optional<Refused> refused;
};

/// The gems of the balance that are the player's now: those that a reveal still holds reach the player as it hands
/// them out, though the server has granted them already.
HoldingCount gemsOf(const JsonMap& balances) {
  return ReadCount(JsonValue((balances.GetLong(GiftKey::GEM) - GiftReveal::GemsHeld()).Value()));
}

void addCounters(Settings& settings, const JsonMap& balances) {
  if (balances.ContainsKey(GiftKey::GEM))
    settings.AddCurrency(UserInfo::Gem, gemsOf(balances), GiftKey::GEM, View::Gem);
  if (balances.ContainsKey(GiftKey::GOLD)) {
    settings.AddCurrency(UserInfo::Gold, ReadCount(balances, GiftKey::GOLD), GiftKey::GOLD, View::Gold);
  }
  if (balances.ContainsKey(GiftKey::BATTLE_TICKET)) {
    settings.Add(UserInfo::BattleTicket, ReadCount(balances, GiftKey::BATTLE_TICKET), GiftKey::BATTLE_TICKET,
                 View::BattleTicket);
  }
  for (const GiftCounter& row : GiftCounters()) {
    if (!balances.ContainsKey(row.kind)) continue;
    if (row.asCurrency && row.view) {
      settings.AddCurrency(*row.counter, ReadCount(balances, row.kind), row.kind, *row.view);
    } else {
      settings.Add(*row.counter, ReadCount(balances, row.kind), row.kind, row.view);
    }
  }
}

constexpr View kStoneViews[] = {View::StoneWater, View::StoneFire, View::StoneEarth, View::StoneThunder,
                                View::StoneLight, View::StoneDark, View::StoneEvolve};

void addStones(Settings& settings, const JsonMap& balances) {
  for (const auto& [kind, count] : balances.GetDictionary(GiftKey::STONES)) {
    for (const Shared<UserStone>& stone : UserInfo::UserStones) {
      if (stone->TypeStone == kind) settings.Add(stone->Quantiy, ReadCount(count), GiftKey::STONES, std::nullopt, kind);
    }
  }
}

/// The player's pile of the balance's general pieces; an empty one is added when the player has none of them yet, as
/// when the pieces came since the bag was last read, so that the balance is held all the same.
Shared<UserPieceGeneral> heldPile(const JsonMap& pile) {
  for (const Shared<UserPieceGeneral>& held : UserInfo::UserPieceGenerals) {
    if (held->Type == pile.GetInt("type") && held->Branch == pile.GetString("branch")) return held;
  }
  const Shared<UserPieceGeneral> added = MakeShared<UserPieceGeneral>(pile);
  added->Quantity = 0;
  UserInfo::UserPieceGenerals.push_back(added);
  return added;
}

void addRecords(Settings& settings, const JsonMap& balances) {
  for (const auto& [id, count] : balances.GetDictionary(GiftKey::PIECE)) {
    if (const Shared<UserPet> pet = GameUtilities::GetUserPetById(JsonValue(id).ToInt().Value())) {
      settings.AddPlain([pet](int pieces) { pet->SetPiece(pieces); }, ReadCount(count), GiftKey::PIECE, id);
    }
  }
  for (const auto& [id, count] : balances.GetDictionary(GiftKey::PIECE_GUARDIAN)) {
    if (const Shared<UserGuardian> guardian = GameUtilities::GetUserGuardianById(JsonValue(id).ToInt().Value())) {
      settings.Add(guardian->Piece, ReadCount(count), GiftKey::PIECE_GUARDIAN, std::nullopt, id);
    }
  }
  for (const auto& [id, count] : balances.GetDictionary(GiftKey::PET_EQUIP)) {
    if (const Shared<UserEquip> equip = GameUtilities::getUserEquipById(JsonValue(id).ToInt().Value())) {
      settings.Add(equip->Quantity, ReadCount(count), GiftKey::PET_EQUIP, std::nullopt, id);
    }
  }
  for (const JsonMap& pile : balances.GetList(GiftKey::PIECE_GENERAL).Maps()) {
    const Shared<UserPieceGeneral> held = heldPile(pile);
    settings.Add(held->Quantity, ReadCount(pile, "quantity"), GiftKey::PIECE_GENERAL, std::nullopt, held->idPiece);
  }
  for (const auto& [kind, stock] :
       {std::pair{GiftKey::PIECE_SUPER, &UserInfo::PieceSuper}, std::pair{GiftKey::PIECE_3SR, &UserInfo::Piece3Sr},
        std::pair{GiftKey::PIECE_CHOOSE_SSR, &UserInfo::PieceChooseSSR},
        std::pair{GiftKey::PIECE_CHOOSE_SSSR, &UserInfo::PieceChooseSSSR},
        std::pair{GiftKey::BRANCH_SOUL, &UserInfo::BranchSoul}}) {
    for (const auto& [key, count] : balances.GetDictionary(kind)) {
      settings.AddPlain([stock, key](int total) { stock->Set(key, total); }, ReadCount(count), kind, key);
    }
  }
}

}  // namespace

void AnswerBalances::Take(const JsonMap& balances, int64_t number, const std::string& command) {
  before.clear();
  if (balances.IsNullOrEmpty()) return;
  if (setByAccount != UserInfo::SmartFoxName()) {
    setBy.clear();
    setByAccount = UserInfo::SmartFoxName();
  }
  Settings settings(command);
  addCounters(settings, balances);
  addStones(settings, balances);
  addRecords(settings, balances);
  settings.Apply(number);
  if (balances.ContainsKey(GiftKey::STONES)) {
    for (const View view : kStoneViews) HomeNotices::RefreshCounter(view);
  }
}

std::optional<int64_t> AnswerBalances::Before(std::string_view kind) {
  const auto found = before.find(kind);
  if (found == before.end()) return std::nullopt;
  return found->second;
}

}  // namespace vorn
