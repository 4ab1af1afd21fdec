#include "ui/rewards/gift_manager.h"

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/item_data.h"
#include "core/constants/gift_key.h"
#include "core/constants/pet_branch.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/properties_key.h"
#include "core/constants/server_key.h"
#include "core/game_config.h"
#include "core/holdings.h"
#include "core/player/gift_counters.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "ui/rewards/gift_entry.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {
namespace {

using View = Enums::InfoUserView;

constexpr int kAnnouncedPetGrade = 5;
constexpr int kSuperPieceGrade = 5;
constexpr int kPiecesOfAChoice = 10;
constexpr int kPiecesOfAGuardian = 50;

/// An entry that is being applied.
struct Grant : GiftEntry {
  const std::string& Source;
  const std::string& BroadcastKey;
};

/// Where an entry's counts go. A gift is tried whole first: each of its entries names the holdings that it raises and
/// what it adds to each, and changes nothing; only when every holding can take all of it is the gift applied, entry by
/// entry. What a kind does with its counts is written once, and a trial stops it where its adds are.
class Ledger {
 public:
  Ledger() = default;
  explicit Ledger(HoldingTrial& trial) : trial(&trial) {}

  /// Whether this is the gift's trial, in which counts are noted and nothing changes.
  bool Trying() const { return trial != nullptr; }

  /// Whether the count was only noted, as it is in a trial; then the caller goes no further. Outside a trial the caller
  /// adds it itself.
  template <Holding Kind>
  bool OnlyNoted(const Kind& holding, const GiftEntry& grant, HoldingTrial::Identity identity) const {
    if (trial) trial->Note(holding, grant.Count, grant.Kind, std::move(identity));
    return trial != nullptr;
  }
  template <Holding Kind>
  bool OnlyNoted(const Kind& holding, const GiftEntry& grant) const {
    return OnlyNoted(holding, grant, &holding);
  }
  /// Whether the entry's count was added to the holding. In a trial it is only noted, and this is false, so that what
  /// follows an add is done only when the gift is applied.
  template <Holding Kind>
  bool Added(Kind& holding, const GiftEntry& grant, HoldingTrial::Identity identity) const {
    return !OnlyNoted(holding, grant, std::move(identity)) && AddToHolding(holding, grant.Count, grant.Kind);
  }
  template <Holding Kind>
  bool Added(Kind& holding, const GiftEntry& grant) const {
    return Added(holding, grant, &holding);
  }
  /// The whole count to each of the holdings; the trial, which notes it for each, decides for all of them at once.
  template <Holding Kind>
  void AddToEach(std::span<Kind* const> each, const GiftEntry& grant) const {
    for (Kind* holding : each) Added(*holding, grant);
  }

 private:
  HoldingTrial* trial = nullptr;
};

/// Only the server counts these; they wait in the bag.
constexpr std::string_view kBagItems[] = {
    GiftKey::CAMPAIGN_EXPLORE_6H,
    GiftKey::CAMPAIGN_EXPLORE_24H,
    GiftKey::CAMPAIGN_GOLD_6H,
    GiftKey::CAMPAIGN_GOLD_24H,
    GiftKey::CAMPAIGN_STONE_6H,
    GiftKey::CAMPAIGN_STONE_24H,
    GiftKey::CAMPAIGN_STONE_EVO_6H,
    GiftKey::CAMPAIGN_STONE_EVO_24H,
    GiftKey::EQUIP_BOX_2,
    GiftKey::EQUIP_BOX_3,
    GiftKey::EQUIP_BOX_4,
    GiftKey::EQUIP_BOX_5,
    GiftKey::POISON_POT,
    GiftKey::PUMPKIN_CHEST,
    GiftKey::CHRISTMAS_CANDY,
    GiftKey::CHRISTMAS_SOCK,
    GiftKey::GOLD_EGG,
    GiftKey::SILVER_EGG,
    GiftKey::FAIRY_PEACH,
    GiftKey::WINE_GROURD,
    GiftKey::HEAVEN_BOOK,
    GiftKey::RED_ENVELOP,
    GiftKey::EGG_GUARDIAN_1,
    GiftKey::EGG_GUARDIAN_2,
    GiftKey::EGG_GUARDIAN_3,
    GiftKey::EGG_GUARDIAN_4,
    GiftKey::EGG_GUARDIAN_5,
    GiftKey::EGG_GUARDIAN_6,
};

void logUnknown(const Grant& grant) {
  Log::Warning("Skipped an unknown gift: {} {}", grant.Kind, grant.Value.ToJson());
}

/// An entry of a known kind that names no item: it is skipped when it is applied.
void skipUnknown(const Grant& grant, const Ledger& ledger) {
  if (!ledger.Trying()) logUnknown(grant);
}

void broadcast(const char* message, std::vector<std::string> values) {
  values.insert(values.begin(), MainGameController::BroadCastLiteral(UserInfo::DisplayName));
  MainGameController::Instance().SendBroadCast(message, UserInfo::ServerId, std::nullopt, values);
}

void announceIfRare(const PetModel& pet, const Grant& grant) {
  if (grant.BroadcastKey.empty() || pet.Type < kAnnouncedPetGrade) return;
  broadcast("broadcast_event_get_pet", {grant.BroadcastKey, GameUtilities::GetTypeRarityName(pet.TypeRarity),
                                        MainGameController::BroadCastLiteral(pet.Name)});
}

template <auto* holding, void (*add)(HoldingCount, const std::string&), View view>
void addCurrency(const Grant& grant, const Ledger& ledger) {
  if (ledger.OnlyNoted(*holding, grant)) return;
  add(grant.Count, grant.Source);
  HomeNotices::RefreshCounter(view);
}

/// A counter of the record, straight or as a currency.
void addToCounter(const GiftCounter& row, const Grant& grant, const Ledger& ledger) {
  if (!row.asCurrency) {
    ledger.Added(*row.counter, grant);
  } else if (!ledger.OnlyNoted(*row.counter, grant)) {
    row.asCurrency(grant.Count, grant.Source);
  }
}

void addBattleTickets(const Grant& grant, const Ledger& ledger) {
  if (!ledger.Added(UserInfo::BattleTicket, grant)) return;
  HomeNotices::RefreshCounter(View::BattleTicket);
}

void addExp(const Grant& grant, const Ledger& ledger) {
  if (!ledger.OnlyNoted(UserInfo::Exp, grant)) GameUtilities::AddExp(grant.Count);
}

void addStones(const Grant& grant, const Ledger& ledger) {
  for (const Shared<UserStone>& stone : UserInfo::UserStones) {
    if (stone->TypeStone != grant.Value.FirstKey()) continue;
    if (!ledger.Added(stone->Quantiy, grant)) return;
    break;
  }
  for (const View view : {View::StoneWater, View::StoneFire, View::StoneEarth, View::StoneThunder, View::StoneLight,
                          View::StoneDark, View::StoneEvolve}) {
    HomeNotices::RefreshCounter(view);
  }
}

void addFullStones(const Grant& grant, const Ledger& ledger) {
  std::vector<HeldInt*> elements;
  for (const Shared<UserStone>& stone : UserInfo::UserStones) {
    if (stone->TypeStone != StoneBranch::Evolve && stone->TypeStone != StoneBranch::Legend) {
      elements.push_back(&stone->Quantiy);
    }
  }
  ledger.AddToEach<HeldInt>(elements, grant);
}

/// The player's record of that pet, made if need be; empty for an id that is no pet's.
Shared<UserPet> petRecord(int id, int levelIfNew) {
  const Shared<PetModel> model = GameUtilities::GetPetModelById(id);
  if (!model) return nullptr;
  if (const Shared<UserPet> known = GameUtilities::GetUserPetById(id)) return known;
  const Shared<UserPet> pet = MakeShared<UserPet>(id, levelIfNew);
  pet->PetMod = model;
  UserInfo::UserPets.push_back(pet);
  return pet;
}

/// What a holding that a grant may make is known by in a trial.
std::string newHolding(const Grant& grant, std::string_view id) { return grant.Kind + " " + std::string(id); }

void addPetPieces(const Grant& grant, const Ledger& ledger) {
  const int id = GiftEntry::IdOf(grant.Value);
  if (!GameUtilities::GetPetModelById(id)) return skipUnknown(grant, ledger);
  // Counted before a record is made for them, so that pieces which are refused leave no pet behind.
  const Shared<UserPet> known = GameUtilities::GetUserPetById(id);
  int pieces = known ? known->Piece() : 0;
  const HoldingTrial::Identity holding =
      known ? HoldingTrial::Identity(known.get()) : newHolding(grant, std::to_string(id));
  if (!ledger.Added(pieces, grant, holding)) return;
  const Shared<UserPet> pet = petRecord(id, 0);
  pet->SetPiece(pieces);
  const ClampedInt need = DataUpgradeConfig::GetQuantityPieceNeedByType(pet->PetMod->TypeRarity, 0);
  if (pet->Stat == 0 && pet->Piece() >= need) MainGameController::Instance().CheckNotifyPetHouse();
  if (grant.Count.Shown() >= need) announceIfRare(*pet->PetMod, grant);
}

void addPet(const Grant& grant) {
  const Shared<UserPet> pet = petRecord(grant.Value.GetInt(ServerKey::ID).Value(), 1);
  if (!pet) return logUnknown(grant);
  const auto take = [&](const char* key, ClampedInt& field) {
    if (grant.Value.ContainsKey(key)) field = grant.Value.GetInt(key);
  };
  take(ServerKey::LEVEL, pet->Level);
  take(ServerKey::STAR, pet->Star);
  if (grant.Value.ContainsKey(ServerKey::ENHANCE)) pet->Enhance = grant.Value.GetInt(ServerKey::ENHANCE).Value();
  take(ServerKey::EVOLVE, pet->Evolve);
  pet->Stat = 1;
  pet->updatePrioritizeValue();
  pet->UpdatePowerValue();
  announceIfRare(*pet->PetMod, grant);
}

void addGuardianPieces(const Grant& grant, const Ledger& ledger) {
  const int id = GiftEntry::IdOf(grant.Value);
  if (!GameUtilities::GetGuardianModelById(id)) return skipUnknown(grant, ledger);
  Shared<UserGuardian> guardian = GameUtilities::GetUserGuardianById(id);
  int pieces = guardian ? guardian->Piece.Value() : 0;
  const HoldingTrial::Identity holding =
      guardian ? HoldingTrial::Identity(&guardian->Piece) : newHolding(grant, std::to_string(id));
  if (!ledger.Added(pieces, grant, holding)) return;
  if (!guardian) {
    guardian = MakeShared<UserGuardian>(JsonMap{{PropertiesKey::GUARDIAN_ID, id}});
    UserInfo::UserGuardians.push_back(guardian);
  }
  guardian->Piece = pieces;
  if (guardian->Stat != 1 && guardian->Piece >= kPiecesOfAGuardian) HomeNotices::CheckGuardianNotify(true);
}

void addEquipment(const Grant& grant, const Ledger& ledger) {
  const int id = GiftEntry::IdOf(grant.Value);
  if (!GameUtilities::GetEquipModelById(id)) return skipUnknown(grant, ledger);
  if (const Shared<UserEquip> stack = GameUtilities::getUserEquipById(id)) {
    ledger.Added(stack->Quantity, grant);
    return;
  }
  int quantity = 0;
  if (!ledger.Added(quantity, grant, newHolding(grant, std::to_string(id)))) return;
  const JsonMap record{{ServerKey::EQUIP_ID, id}, {ServerKey::QUANTITY, quantity}, {ServerKey::USED, 0}};
  UserInfo::UserEquips.push_back(MakeShared<UserEquip>(record));
}

void markBagFrom(int total, ClampedInt need) {
  if (total >= need) HomeNotices::CheckBagItemNotify(true);
}

void addGeneralPieces(const Grant& grant, const Ledger& ledger) {
  if (!grant.Value) return skipUnknown(grant, ledger);
  const Shared<UserPieceGeneral> pieces = MakeShared<UserPieceGeneral>(grant.Value);
  for (const Shared<UserPieceGeneral>& stock : UserInfo::UserPieceGenerals) {
    if (stock->Type != pieces->Type || stock->Branch != pieces->Branch) continue;
    if (!ledger.Added(stock->Quantity, grant)) return;
    return markBagFrom(stock->Quantity.Value(), DataUpgradeConfig::GetQuantityPieceNeedByType(stock->Type, 0));
  }
  pieces->Quantity = 0;
  if (!ledger.Added(pieces->Quantity, grant, newHolding(grant, pieces->idPiece))) return;
  UserInfo::UserPieceGenerals.push_back(pieces);
}

/// Returns the new total under the entry's key.
int addTo(const JsonMap& stock, const Grant& grant, const Ledger& ledger, int cap = std::numeric_limits<int>::max()) {
  if (grant.Value.IsNullOrEmpty()) return 0;
  const std::string key = grant.Value.FirstKey();
  int total = stock.GetInt(key).Value();
  if (!ledger.Added(total, grant, newHolding(grant, key))) return 0;
  total = std::min(total, cap);
  stock.Set(key, total);
  return total;
}

template <JsonMap* stock>
void addSuperPieces(const Grant& grant, const Ledger& ledger) {
  markBagFrom(addTo(*stock, grant, ledger), DataUpgradeConfig::GetQuantityPieceNeedByType(kSuperPieceGrade, 0));
}

void addSsrChoice(const Grant& grant, const Ledger& ledger) {
  markBagFrom(addTo(UserInfo::PieceChooseSSR, grant, ledger), ClampedInt(kPiecesOfAChoice));
}

void addSssrChoice(const Grant& grant, const Ledger& ledger) {
  markBagFrom(addTo(UserInfo::PieceChooseSSSR, grant, ledger, GameConfig::MaxPieceChooseSSSR()),
              ClampedInt(kPiecesOfAChoice));
}

void addBranchSoul(const Grant& grant, const Ledger& ledger) { addTo(UserInfo::BranchSoul, grant, ledger); }

void markSummon(const Grant& grant) {
  if (grant.Count.Shown() > 0) HomeNotices::DispatchNotify(Enums::RedDotNotify::Summon, true, true);
}

void markChess(const Grant&) { HomeNotices::DispatchNotify(Enums::RedDotNotify::ChessMaster, true, true); }
void markPetHouse(const Grant&) { MainGameController::Instance().CheckNotifyPetHouse(); }
void markTournament(const Grant&) { MainGameController::Instance().dev2Module->UpdateNotifyEventTournament(); }
void markFameWheel(const Grant&) { GameUtilities::RemovePref(PrefsConstant::NOTIFY_FAME_WHEEL, true); }

/// What a kind adds to holdings beyond its counter, if it has one.
struct Raise {
  std::string_view kind;
  void (*apply)(const Grant&, const Ledger&);
};

constexpr Raise kRaises[] = {
    {GiftKey::GOLD, addCurrency<&UserInfo::Gold, UserInfo::AddGold, View::Gold>},
    {GiftKey::GEM, addCurrency<&UserInfo::Gem, UserInfo::AddGem, View::Gem>},
    {GiftKey::BATTLE_TICKET, addBattleTickets},
    {GiftKey::EXP, addExp},
    {GiftKey::STONES, addStones},
    {GiftKey::FULL_STONES, addFullStones},
    {GiftKey::PIECE, addPetPieces},
    {GiftKey::PIECE_GUARDIAN, addGuardianPieces},
    {GiftKey::PET_EQUIP, addEquipment},
    {GiftKey::PIECE_GENERAL, addGeneralPieces},
    {GiftKey::PIECE_SUPER, addSuperPieces<&UserInfo::PieceSuper>},
    {GiftKey::PIECE_3SR, addSuperPieces<&UserInfo::Piece3Sr>},
    {GiftKey::PIECE_CHOOSE_SSR, addSsrChoice},
    {GiftKey::PIECE_CHOOSE_SSSR, addSssrChoice},
    {GiftKey::BRANCH_SOUL, addBranchSoul},
};

/// What a kind does once it has been added: a record that it makes without a count, or a notice.
struct Effect {
  std::string_view kind;
  void (*apply)(const Grant&);
};

constexpr Effect kEffects[] = {
    {GiftKey::PET, addPet},
    {GiftKey::FRUIT_GUARDIAN, markPetHouse},
    {GiftKey::FLOWER_GUARDIAN, markPetHouse},
    {GiftKey::FAME_COIN, markFameWheel},
    {GiftKey::STAR_COIN, markTournament},
    {GiftKey::SUMMON_BALL, markSummon},
    {GiftKey::CHESS_BOX, markChess},
};

/// Adds the entry's counts, or in a trial notes them and changes nothing.
void addEntry(const Grant& grant, const Ledger& ledger) {
  for (const GiftCounter& row : GiftCounters()) {
    if (row.kind == grant.Kind) addToCounter(row, grant, ledger);
  }
  for (const Raise& raise : kRaises) {
    if (raise.kind == grant.Kind) raise.apply(grant, ledger);
  }
}

/// Applies an entry of a gift whose trial has passed.
void applyEntry(const Grant& grant) {
  if (!grant.Row) return logUnknown(grant);
  addEntry(grant, Ledger());
  for (const GiftCounter& row : GiftCounters()) {
    if (row.kind == grant.Kind && row.view) HomeNotices::RefreshCounter(*row.view);
  }
  for (const Effect& effect : kEffects) {
    if (effect.kind == grant.Kind) effect.apply(grant);
  }
  if (std::count(std::begin(kBagItems), std::end(kBagItems), grant.Kind) > 0) HomeNotices::CheckBagItemNotify(true);
}

/// Adds every entry, and the screen's own counts, or, when a holding cannot take all that they bring to it, refuses the
/// answer and adds none.
void addWhole(const std::vector<JsonMap>& entries, const std::string& nameEvent, const std::string& keyBroadcast,
              const GiftManager::OwnCounts& own = {}) {
  std::vector<Grant> grants;
  for (const JsonMap& entry : entries) grants.push_back(Grant{GiftEntry(entry), nameEvent, keyBroadcast});
  HoldingTrial trial;
  for (const Grant& grant : grants) {
    if (grant.Row) addEntry(grant, Ledger(trial));
  }
  if (own.Try) own.Try(trial);
  if (!trial.Passes()) return;
  for (const Grant& grant : grants) applyEntry(grant);
  if (own.Add) own.Add();
}

}  // namespace

void GiftManager::AddGift(const JsonMap& entry, const std::string& nameEvent, const std::string& keyBroadcast) {
  addWhole({entry}, nameEvent, keyBroadcast);
}

void GiftManager::AddGifts(const JsonMap& gift, const std::string& nameEvent, const std::string& keyBroadcast) {
  addWhole(ConvertTolistGift(gift), nameEvent, keyBroadcast);
}

void GiftManager::AddGifts(const JsonMap& gift, const std::string& nameEvent, const std::string& keyBroadcast,
                           const OwnCounts& own) {
  addWhole(ConvertTolistGift(gift), nameEvent, keyBroadcast, own);
}

void GiftManager::SendBroadCastGift(const JsonMap& gift, const std::string& keyNameEvent) {
  for (const JsonMap& entry : ConvertTolistGift(gift)) {
    const GiftEntry item(entry);
    const std::string name = NameItemConfig::GetKeyNameItem(item.Kind, item.Value);
    std::string kindName = item.Row && item.Row->UseId ? NameItemConfig::GetKeyNameByType(item.Kind) : "";
    if (name.find(kindName) != std::string::npos) kindName.clear();
    const int64_t quantity = item.Kind == GiftKey::PET ? 1 : item.Count.Shown();
    broadcast("broadcast_event_get_item", {keyNameEvent, std::to_string(quantity), kindName, name});
  }
}

}  // namespace vorn
