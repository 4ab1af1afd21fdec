#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/store.h"
#include "sandbox/launch/account_kind.h"

namespace vorn::sandbox {

inline constexpr int kFirstUserId = 1001;
inline constexpr int kDefaultServer = 1;

/// A player's character on one game server: a handle to its stored document, good for the current command only.
///
/// The document holds "info", "pets", "guardians", "equips", "piece_general", "campaign_node", "level_branch_soul"
/// and "step_newbie" as the start-up answer sends them, every other item under "items", the features' own
/// records under "features", and their records of one period under "periods", each as {"number": the period's number,
/// "state": the record}.
class Account {
 public:
  /// By Id().
  static std::optional<Account> Find(const std::string& id);
  static std::optional<Account> Find(const std::string& userId, int serverId);
  /// Whether there is an account of that id, told without a read of it: for a caller who has yet to show that it may
  /// see the account.
  static bool Exists(const std::string& id);
  /// One account read only at those paths of its document ("$.info", "$.features.arena"): for what a ranking or a
  /// search shows of the accounts that it chose, which stays quick beside accounts that hold a lot. What the handle has
  /// not read is absent from it, and what is changed on it is not kept; `Find` the one account that a command changes.
  static Account At(const std::string& id, const std::vector<std::string>& paths);
  /// The accounts in the order of a number at a path of theirs ("$.features.arena.elo"), kept by the store for the
  /// rankings and searches over all the players (see DocumentOrder): with `onServer`, each among those of its server,
  /// whose id is the group. Build each once, as a constant.
  static DocumentOrder Order(const std::string& path, int64_t missing, bool onServer,
                             const std::string& objectPath = "");
  /// The accounts by a text at a path of theirs ("$.info.full_name"), kept by the store for finding those that hold it
  /// among all the players (see DocumentLookup): with `onServer`, among those of its server, whose id is the group.
  /// Build each once, as a constant.
  static DocumentLookup Lookup(const std::string& path, bool onServer);
  /// The level that so much experience reaches.
  static int LevelOf(int64_t exp);
  /// Creates the character, from the presets, when it does not exist yet.
  static Account Open(const std::string& userId, int serverId);
  /// The id of the character of the user on the server.
  static std::string IdOf(const std::string& userId, int serverId);

  const JsonMap& Document() const { return document_; }
  /// The profile: "full_name", "avatar_id", "club_id", "club_name", "vip_data" and the like.
  JsonMap Info() const;
  /// The user id, "_" and the server id: the name on the realtime servers.
  std::string Id() const;
  std::string UserId() const;
  int ServerId() const;
  std::string Name() const;
  std::string ClubId() const;
  int Level() const;
  int VipLevel() const;
  /// 1 on the day on which the character was made.
  int AgeInDays() const;

  /// What the client stores for itself ("general", "line_up", a pet of each screen), which the start-up answer sends
  /// as "setting": a document of its own, apart from the account's, so that no command that reads the account reads
  /// it, however much a client has stored.
  JsonMap Settings() const;
  /// The line-ups that the client has saved in its settings, read alone: what a command or a look needs of them.
  JsonMap SavedLineUps() const;
  /// The mails that the player has been sent, under "mails": a document of its own, as the settings are, so that what
  /// strangers send the player costs no command of theirs that reads the account.
  JsonMap Mailbox() const;

  /// A record that belongs to one feature; empty at first.
  JsonMap State(std::string_view feature) const;
  /// A feature's record of one period, empty again whenever the period's number has changed, and a record of nothing
  /// for a period older than the one that it holds. It is kept apart from the feature's State, which the period's end
  /// never touches, even under the same name.
  JsonMap StateFor(std::string_view feature, int64_t period) const;
  JsonMap DailyState(std::string_view feature) const;

  // The records of the collections. Absent when there is none; "stat" is 0 while only pieces are held.
  JsonMap FindPet(int id) const;
  JsonMap FindGuardian(int id) const;
  JsonMap FindEquip(int id) const;
  // These refuse the command unless the player owns it.
  JsonMap OwnedPet(int id) const;
  JsonMap OwnedGuardian(int id) const;

  /// The stock of a counted kind ("gem", "exp", "chess_box").
  int64_t Count(std::string_view kind) const;
  /// The stock of one key of a keyed kind: ("stones", "f"), ("piece", "1001"), ("equip", "101") without the worn ones.
  int64_t Count(std::string_view kind, const std::string& key) const;
  /// Adds a gift dictionary to the stocks and gives it back, for the answer.
  JsonMap Grant(const JsonMap& gift) const;
  /// Takes a cost, written as a gift dictionary, or refuses the command when something is short.
  void Charge(const JsonMap& cost) const;
  /// Returns what a charge took, as a voided battle's price: the answer's balances count it, since no gift shows it.
  void GiveBack(const JsonMap& cost) const;
  template <WholeOperand Amount>
  void Charge(std::string_view kind, const Amount& amount) const {
    Charge({{std::string(kind), ClampedLong(amount).Value()}});
  }

 private:
  explicit Account(JsonMap document) : document_(std::move(document)) {}

  JsonMap document_;
};

/// Starts the wallet's record of what one command moves; each HTTP command's request begins it, and so does each
/// command and timer of the realtime side (`TransactInZone`, frame/zone.h).
void BeginMoves();
/// The HTTP command being served, for as long as it lives. A charge while one is served that is not declared to spend
/// fails the command as a fault, so that the route table's list of spending commands cannot fall behind its handlers.
/// What the realtime zones and the host's timers charge is charged while none is served.
class ServedCommand {
 public:
  ServedCommand(const std::string& path, bool spends);
  ~ServedCommand();
  ServedCommand(const ServedCommand&) = delete;
  ServedCommand& operator=(const ServedCommand&) = delete;
};
/// The balances of the holdings that the command under way has charged the account, each as the command leaves it
/// before what its gifts bring, written as a gift dictionary: a successful answer carries them as "balances", and
/// the client sets its holdings to them before it adds the gifts that the answer shows.
JsonMap SpentBalances(const std::string& accountId);
/// The accounts that the command under way has charged or given back to, each once.
std::vector<std::string> ChargedAccounts();
/// The number of the next answer that carries balances, as "balances_at", higher than every one before it: a client
/// whose answers come out of order keeps, of each holding, the balance of the answer numbered last.
int64_t NextBalancesNumber();

/// A part of what an account holds that lives in a document of its own, under the account's id, so that no command
/// that reads the account reads it, however much it holds: the client's settings and the mailbox. `steps` lead to where
/// an account of an older store held it, which is also where a test reads and writes it in a whole account.
struct PartApart {
  /// The map of a whole account that holds the part under the last step: made where it is missing when `make`, and
  /// otherwise absent then.
  JsonMap HolderIn(const JsonMap& account, bool make) const;
  /// Where the account holds it, as DocumentFieldsOf reads it ("$.features.inbox").
  std::string Path() const;

  std::string collection;
  std::vector<std::string> steps;
};
const std::vector<PartApart>& PartsApart();

/// Moves each part apart that the accounts of an older store hold in their documents to documents of its own, once for
/// each store and part; the sandbox calls it as it opens the store.
void MovePartsApart();

/// Whether an offer that the home screen opens by itself, or an event that adds an icon to the home's row, runs for the
/// player: as the account's features.offers.<event> says when it holds the key, for every such event when it holds
/// "all" = true, and otherwise as the sandbox was started (`Options::offersForAll`).
bool OfferRuns(const Account& player, std::string_view event);

/// A copy of the gift dictionary with every count multiplied.
JsonMap ScaleGift(const JsonMap& gift, int64_t factor);
template <WholeNumber T>
JsonMap ScaleGift(const JsonMap& gift, Clamped<T> factor) {
  return ScaleGift(gift, static_cast<int64_t>(factor));
}
/// Adds the gift's items to the total.
void AddToGift(const JsonMap& total, const JsonMap& gift);

/// Declares what a feature gives to every account that starts as that kind. No signals are raised meanwhile.
struct Preset {
  enum class Stage { Base, Feature };

  Preset(AccountKind kind, std::function<void(const Account&)> apply, Stage stage = Stage::Feature);

  AccountKind kind;
  std::function<void(const Account&)> apply;
  Stage stage;
};

}  // namespace vorn::sandbox
