#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/json.h"

namespace vorn::sandbox {

class Account;

/// Something that a player has done, told to the features that count such things. Any text can be a name; these are
/// the ones that several features share.
struct Signal {
  // Raised by the wallet. subject: the item kind ("gem"); details: "key", which one of a keyed kind.
  static constexpr const char* kSpent = "spent";
  static constexpr const char* kEarned = "earned";
  /// details: the pet's record.
  static constexpr const char* kPetGained = "pet_gained";
  /// Raised with every start-up answer.
  static constexpr const char* kLoggedIn = "logged_in";
  /// subject: the mode ("campaign", "tower", "arena", "arena_pvp", "arena_skill", "acient", "hunt_guardian",
  /// "world_boss", "hell_gate", "new_pet", "club_boss", "club_war", "land_war"). A win raises both.
  static constexpr const char* kBattlePlayed = "battle_played";
  static constexpr const char* kBattleWon = "battle_won";
  /// subject: the ball's type ("1", "2", "3"); amount: how many turns; details: "rare", the whole pets of rarity 5 or
  /// more among them.
  static constexpr const char* kSummoned = "summoned";
  /// subject: what ("level", "star", "evolve", "enhance", "skill", "rune"); amount: by how many steps.
  static constexpr const char* kPetUpgraded = "pet_upgraded";
  static constexpr const char* kGuardianUpgraded = "guardian_upgraded";
  /// amount: how many were made.
  static constexpr const char* kEquipForged = "equip_forged";
  static constexpr const char* kExploreClaimed = "explore_claimed";
  /// amount: how many pets were given to the altar.
  static constexpr const char* kPetsOffered = "pets_offered";
  /// subject: the wheel ("silver", "gold", "fame", "treasure"); amount: how many spins.
  static constexpr const char* kWheelSpun = "wheel_spun";
  /// subject: the shop ("market", "arena", "club", "gold").
  static constexpr const char* kBought = "bought";
  /// A store purchase. subject: the product ("p8"); amount: the gems that it counts as.
  static constexpr const char* kPaid = "paid";
  static constexpr const char* kVideoWatched = "video_watched";
  static constexpr const char* kChatted = "chatted";

  std::string name;
  std::string subject = {};
  int64_t amount = 1;
  JsonMap details = {};
};

/// Tells the listeners at once, within the current command.
void Raise(const Account& account, const Signal& signal);

/// Declares a feature's interest in the signals of one name.
struct Listener {
  Listener(std::string name, std::function<void(const Account&, const Signal&)> hear);

  std::string name;
  std::function<void(const Account&, const Signal&)> hear;
};

/// No signal is raised while one of these lives.
class MutedSignals {
 public:
  MutedSignals();
  MutedSignals(const MutedSignals&) = delete;
  ~MutedSignals();
};

/// Keeps from the listeners the signals raised while it lives, so that they can be told later with RaiseHeld: what a
/// charge sets off is told when the charge is posted, and never when it is voided. The innermost of nested holds keeps
/// them.
class HeldSignals {
 public:
  HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  ~HeldSignals();

  /// What was raised while it held, in order, as a record keeps it.
  const JsonList& Signals() const { return held_; }

 private:
  friend void Raise(const Account& account, const Signal& signal);

  JsonList held_ = JsonList::New();
  HeldSignals* outer_;
};

/// Tells the listeners the signals that a HeldSignals kept, each in the periods of the time when it was raised.
void RaiseHeld(const Account& account, const JsonList& held);

/// Declares what a feature adds to an answer that several features fill: the start-up data, the list of running
/// events, the chat login. The topic is the command's path, or the zone's name for its "LoginOk".
struct Addition {
  Addition(std::string topic, std::function<void(const Account&, const JsonMap& data)> add);

  std::string topic;
  std::function<void(const Account&, const JsonMap&)> add;
};

/// Lets every Addition of the topic write into the data, and gives the data back.
JsonMap WithAdditions(const std::string& topic, const Account& account, const JsonMap& data = JsonMap::New());

}  // namespace vorn::sandbox
