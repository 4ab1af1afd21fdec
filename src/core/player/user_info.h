#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/holdings.h"
#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/storage/obscured.h"

namespace vorn {

struct AcientTreasureBossModel;
struct DataHuntGuardian;
struct DataNewPetEvent;
struct DataPlayerArena;
struct TowerModel;
struct UserEquip;
struct UserGuardian;
class UserPet;
struct UserPieceGeneral;
struct UserStone;
struct WorldBossModel;

/// A counter that stores no more than its limit, whichever way it is set. It has no lower bound, grows only through
/// `AddToHolding` and shrinks by a `SpendCount`.
template <typename T>
class CappedCounter : public HeldCounter<T> {
 public:
  constexpr explicit CappedCounter(const int& limit) : limit(limit) {}

  CappedCounter& operator=(int64_t value) {
    HeldCounter<T>::operator=(static_cast<T>(value < limit ? value : limit));
    return *this;
  }
  /// A number read from outside sets a counter only through `SetHolding`, which refuses one beyond the width.
  template <WholeNumber Other>
  CappedCounter& operator=(Clamped<Other>) = delete;

 private:
  const int& limit;
};

/// The signed-in player. The start-up fills it on every load; nothing of it is stored on the device.
struct UserInfo {
  static constexpr int GOLD_LIMMIT = 2'000'000'000;

  // Identity and profile.
  static inline std::string UserId;
  static inline int ServerId = 0;
  static inline std::string FacebookId;
  static inline std::string GoogleId;
  static inline std::string AppleId;
  static inline ClampedInt Rating;
  static inline std::string DisplayName;
  static inline int AvatarId = 0;
  static inline HeldLong Exp;
  static inline int Level = 0;
  /// The gems that the next rename costs.
  static inline ClampedInt FeeRename;
  static inline int PowerPrice = 0;
  static inline std::string ClubName;
  static inline int DAY_PLAYING = 0;
  /// A test account.
  static inline bool SB = false;
  static inline int PowerPointTeamDef = 0;
  static inline std::map<std::string, int> CachePointHome;
  /// The per-user settings that the server keeps.
  static inline JsonMap Setting;

  /// The login name on the realtime servers.
  static std::string SmartFoxName();
  static const std::string& ClubId() { return clubId; }
  /// Also tells the chat connection.
  static void SetClubId(std::string id);

  // Campaign progress and line-up.
  static inline int CurrentMapId = 0;
  static inline int CurrentMapDiff = 0;
  static inline int CurrentNode = 0;
  static inline int CurrentMapIdSelect = 0;
  static inline int CurrentMapDiffSelect = 0;
  static inline int CurrentNodeSelect = 0;
  static inline bool PassLastNode = false;
  static inline int PetId = 0;
  static inline int GuardianId = 0;

  /// Whether PetId names a pet of the collection.
  static bool TruePetId();

  // Collections. Answers replace records in these lists, so look a record up by id when it is used.
  static inline std::vector<Shared<UserPet>> UserPets;
  static inline std::vector<Shared<UserGuardian>> UserGuardians;
  static inline std::vector<Shared<UserStone>> UserStones;
  static inline std::vector<Shared<UserEquip>> UserEquips;
  static inline std::vector<Shared<UserPieceGeneral>> UserPieceGenerals;
  static inline JsonMap Piece3Sr;
  static inline JsonMap PieceSuper;
  static inline JsonMap PieceChooseSSR;
  static inline JsonMap PieceChooseSSSR;
  static inline JsonMap BranchSoul;
  static inline JsonMap LevelBranchSoul;
  static inline JsonMap SeasonItem;

  // The opponent of the battle being launched.
  static inline Shared<DataPlayerArena> dataPlayerArena;
  static inline Shared<TowerModel> DataTowerModel;
  static inline Shared<WorldBossModel> DataWorldBossModel;
  static inline Shared<AcientTreasureBossModel> DataAcientTreasureBossModel;
  static inline Shared<DataHuntGuardian> dataHuntGuardian;
  static inline Shared<DataNewPetEvent> dataNewPetEvent;
  static inline JsonMap CurrentDataInfoAcientTreasure;

  // Currencies, tickets and event tokens: Read() gives one clamped for arithmetic, Value() plain for a text.
  static CappedCounter<int64_t> Gold;
  /// At most GameStatic::BATTLE_TICKET_MAX.
  static CappedCounter<int> BattleTicket;
  static inline HeldInt Gem, GemSoul, Elixir, FlowerGuardian, FruitGuardian;
  static inline HeldInt SilverWheel, GoldWheel, FameCoin, ArenaCoin, GuildCoin, StarCoin;
  static inline HeldInt HuntGuardianTicket, ArenaTicket, ArenaTicketPVP, EloClubWar;
  static inline ObscuredInt ArenaElo, ArenaEloPVP, PowerPoint;
  static inline HeldInt SilverKey, GoldKey, DiamondKey;
  static inline HeldInt CandyHalloween, Snowflake, OdinCoin, CloverCoin, Carrot, AtlantisCoin, OceanCoin;
  static inline HeldInt Candle, Juice, CreamCake;
  static inline HeldInt CandyHalloween2, JuiceHalloween2, CakeHalloween2;
  static inline HeldInt CandyXmas, CandleXmas, BellXmas;
  static inline HeldInt FaceTiger, HeadLion, GodOfWealth;

  /// The counter that the bag answer and rewards carry under that key; null for other keys and for the battle ticket.
  static HeldInt* FindBagCounter(std::string_view key);

  /// Fills the record from the start-up data. The pets, settings and campaign position are the start-up's to set.
  static void ParseInfo(const JsonMap& data);
  /// Replaces UserStones with the eight stocks of an answer's "stones" map.
  static void ParseStones(const JsonMap& stones);
  /// Takes a bag answer's "data_coin". Unless the map is empty, a counter that it lacks becomes 0.
  static void ParseUserDataCoin(const JsonMap& dataUserCoin);

  // Earning, reported to analytics. A spend reaches the holdings only from the balances that the server's answer
  // carries (`AnswerBalances`).
  static void AddGold(HoldingCount quantity, const std::string& position);
  static void AddGem(HoldingCount quantity, const std::string& position);
  static void AddGuildCoin(HoldingCount quantity, const std::string& position);
  static void AddArenaCoin(HoldingCount quantity, const std::string& position);
  /// Reports to analytics what a currency fell by in a command's answer; gems spent count for the prize rush too.
  static void ReportSpent(std::string_view currency, int64_t quantity, const std::string& command);

  /// The summed power of `num` pets: the strongest for order 1, the weakest for -1, else the first in the list.
  static int GetTotalPow(int order, int num);

 private:
  static inline std::string clubId;
};

}  // namespace vorn

template <typename T>
struct fmt::formatter<vorn::CappedCounter<T>> : fmt::formatter<vorn::HeldCounter<T>> {};
