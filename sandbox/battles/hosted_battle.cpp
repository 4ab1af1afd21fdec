#include "sandbox/battles/hosted_battle.h"

#include <algorithm>

#include "sandbox/battles/battle_host.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/tables.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kStage = "stage";
constexpr const char* kBought = "bought";
constexpr const char* kOpened = "opened";
constexpr const char* kPaid = "paid";
constexpr const char* kPaidOut = "paid_out";
/// A battle that an older sandbox had ended and left to be paid out at its client's report.
constexpr const char* kEndedInAnOlderStore = "ended";
constexpr const char* kNumber = "battle";
/// When a bought battle was paid for; a purchase sent again does not move it.
constexpr const char* kBoughtAt = "bought_at";
/// What the battle's purchase has taken so far, and what its pay is still to take.
constexpr const char* kTaken = "taken";
constexpr const char* kDue = "due";
/// The signals that the purchase's charges raised, told only as the battle is posted.
constexpr const char* kSignals = "signals";

JsonMap records(const Account& player) { return player.State("hosted_battles"); }
JsonMap recordOf(const Account& player, const std::string& zone) { return records(player).GetDictionary(zone); }
std::string stageOf(const Account& player, const std::string& zone) { return recordOf(player, zone).GetString(kStage); }
bool isPending(const std::string& stage) { return stage == kBought || stage == kOpened || stage == kPaid; }
/// The answers of the end reports still to come, by mode: each battle's, until its report or the next battle's end.
JsonMap reports(const Account& player) { return player.State("hosted_reports"); }

// The price, as a record keeps it.

const char* periodName(Price::Period period) {
  switch (period) {
    case Price::Period::Day:
      return "day";
    case Price::Period::Week:
      return "week";
    case Price::Period::Lasting:
      break;
  }
  return "lasting";
}

/// The number of the period that runs now, by its name; 0 for a lasting record.
int64_t runningPeriod(const std::string& name) {
  if (name == "day") return Today();
  if (name == "week") return ThisWeek();
  return 0;
}

/// The feature's record of the period that runs now.
JsonMap runningRecord(const Account& player, const std::string& feature, const std::string& period) {
  return period == "day" || period == "week" ? player.StateFor(feature, runningPeriod(period)) : player.State(feature);
}

JsonMap priceRecord(const Price& price) {
  // A free entry's cost of nothing is not kept, so that its give-back adds nothing to the wallet either.
  const JsonMap cost = JsonMap::New();
  for (const auto& [kind, count] : price.cost) {
    if (!(count.IsNumber() && count.ToLong() == 0)) cost.Set(kind, count.Clone());
  }
  // A use is reckoned from the record of the period that runs now, and is taken in that period or not at all.
  const JsonList uses = JsonList::New();
  for (const Price::Use& use : price.uses) {
    uses.Add(JsonMap{{"feature", use.feature},
                     {"period", periodName(use.period)},
                     {"number", runningPeriod(periodName(use.period))},
                     {"path", JsonList::From(use.path)},
                     {"value", use.value.Clone()}});
  }
  return JsonMap{{"cost", cost}, {"uses", uses}};
}

JsonMap nothingTaken() { return JsonMap{{"cost", JsonMap::New()}, {"uses", JsonList::New()}}; }

/// Takes the price, as the record of a battle keeps it, and notes in `taken` what it took: the cost, the signals that
/// the charge raised, which wait there for the battle to be posted, and of each use the period that it was taken in,
/// the value that was there and the value that it left. A use of a period that has ended since the price was reckoned
/// takes nothing: what it counted went with its period, and the next period's count is not the one it was reckoned
/// from.
void take(const Account& player, const JsonMap& price, const JsonMap& taken) {
  const JsonMap cost = price.GetDictionary("cost");
  if (!cost.IsNullOrEmpty()) {
    const HeldSignals held;
    player.Charge(cost);
    AddToGift(ChildMap(taken, "cost"), cost);
    for (const JsonMap& signal : held.Signals().Maps()) ChildList(taken, kSignals).Add(signal.Clone());
  }
  for (const JsonMap& use : price.GetList("uses").Maps()) {
    const std::string period = use.GetString("period");
    const std::vector<std::string> path = use.GetList("path").ToStrings();
    if (path.empty() || use.GetLong("number") != runningPeriod(period)) continue;
    JsonMap parent = runningRecord(player, use.GetString("feature"), period);
    for (size_t step = 0; step + 1 < path.size(); ++step) parent = ChildMap(parent, path[step]);
    const JsonMap entry{{"feature", use.GetString("feature")},
                        {"period", period},
                        {"number", runningPeriod(period)},
                        {"path", use.GetList("path").Clone()},
                        {"after", use.Get("value").Clone()}};
    if (parent.ContainsKey(path.back())) entry.Set("before", parent.Get(path.back()).Clone());
    parent.Set(path.back(), use.Get("value").Clone());
    taken.GetList("uses").Add(entry);
  }
}

/// Gives back what `take` noted, exactly: the cost, and each use's value where the record is still the one of the
/// period that it was taken from and still holds what the use left. A count of a period that has since ended, or one
/// that has moved since, is left as it is now.
void giveBack(const Account& player, const JsonMap& taken) {
  const JsonMap cost = taken.GetDictionary("cost");
  if (!cost.IsNullOrEmpty()) {
    // The charge was never told, so neither is its return.
    const MutedSignals muted;
    player.GiveBack(cost);
  }
  for (const JsonMap& use : taken.GetList("uses").Maps()) {
    const std::string period = use.GetString("period");
    if (use.GetLong("number") != runningPeriod(period)) continue;
    const std::vector<std::string> path = use.GetList("path").ToStrings();
    JsonMap parent = runningRecord(player, use.GetString("feature"), period);
    for (size_t step = 0; parent && step + 1 < path.size(); ++step) parent = parent.GetDictionary(path[step]);
    if (!parent || path.empty() || !(parent.Get(path.back()) == use.Get("after"))) continue;
    if (use.ContainsKey("before")) {
      parent.Set(path.back(), use.Get("before").Clone());
    } else {
      parent.Remove(path.back());
    }
  }
}

/// Lets the mode go of what the battle held besides its price, as the battle ends, counted or not.
void release(const Account& player, const std::string& zone, const JsonMap& battle) {
  const auto mode = std::ranges::find(HostedModes(), zone, &HostedMode::zone);
  if (mode != HostedModes().end() && mode->rules.release) mode->rules.release(player, battle);
}

/// Pays out the ended battle by its mode, in the step that posts it, and keeps the answer for its report.
void post(const Account& player, const std::string& zone, bool won, const JsonMap& result, int64_t battle) {
  records(player).Set(zone, JsonMap{{kStage, kPaidOut}, {"won", won}, {"result", result.Clone()}, {kNumber, battle}});
  const JsonValue answer = HostedModeOf(zone).rules.payOut(player, won, result);
  reports(player).Set(zone, JsonMap{{kNumber, battle}, {"answer", answer}});
}

/// The list of the host's modes, for tests that walk every one of them.
const TestOrder kList{"hosted_modes", [](const RealtimeObject&, const RealtimeObject& reply) {
                        const RealtimeArray modes = RealtimeArray::New();
                        for (const HostedMode& mode : HostedModes()) {
                          modes.Add(RealtimeObject{{"zone", mode.zone}, {"players_meet", mode.rules.playersMeet}});
                        }
                        reply.PutArray("modes", modes);
                      }};

}  // namespace

HostedMode::HostedMode(std::string zone, Rules rules)
    : zone(std::move(zone)),
      rules(std::move(rules)),
      battleCommands_(this->zone, BattleCommands()),
      stages_(Account::Lookup("$.features.hosted_battles." + this->zone + "." + kStage, false)) {
  Registered<HostedMode>().push_back(*this);
}

const std::vector<HostedMode>& HostedModes() { return Registered<HostedMode>(); }

const HostedMode& HostedModeOf(const std::string& zone) {
  for (const HostedMode& mode : HostedModes()) {
    if (mode.zone == zone) return mode;
  }
  Refuse("no hosted mode " + zone);
}

void BuyHostedBattle(const Account& player, const std::string& zone, const JsonValue& fight, const Price& price) {
  const JsonMap earlier = recordOf(player, zone);
  const std::string stage = earlier.GetString(kStage);
  Require(stage != kOpened && stage != kPaid, "already in a match");
  if (stage == kBought) {
    if (earlier.Get("fight") == fight && IsStartSentAgain(earlier.GetLong(kBoughtAt))) return;
    VoidHostedBattle(player, zone);
  }
  // A battle that no zone could open now is not sold.
  Require(!MatchAnywhere(player.Id()), "already in a match");
  const JsonMap taken = nothingTaken();
  take(player, priceRecord(price), taken);
  const int64_t number = NextNumber("hosted_battle");
  records(player).Set(
      zone,
      JsonMap{{kStage, kBought}, {"fight", fight.Clone()}, {kTaken, taken}, {kNumber, number}, {kBoughtAt, Now()}});
  After(kResentStartWindow, [id = player.Id(), zone, number] {
    const std::optional<Account> buyer = Account::Find(id);
    if (!buyer || stageOf(*buyer, zone) != kBought || HostedBattleNumber(*buyer, zone) != number) return;
    Log(id + "'s battle of " + zone + " was bought and never opened, and is given back");
    VoidHostedBattle(*buyer, zone);
  });
}

void VoidBoughtHostedBattle(const Account& player, const std::string& zone) {
  if (stageOf(player, zone) == kBought) VoidHostedBattle(player, zone);
}

JsonValue BoughtHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  return record.GetString(kStage) == kBought ? record.Get("fight") : JsonValue();
}

void OpenHostedBattle(const Account& player, const std::string& zone, const Price& price,
                      const std::optional<Price>& due, const JsonMap& notes) {
  const JsonMap earlier = recordOf(player, zone);
  const JsonMap record = JsonMap::New();
  if (earlier.GetString(kStage) == kBought) {
    record.Set("fight", earlier.Get("fight").Clone()).Set(kTaken, earlier.GetDictionary(kTaken).Clone());
  } else {
    VoidHostedBattle(player, zone);
    record.Set(kTaken, nothingTaken());
  }
  take(player, priceRecord(price), record.GetDictionary(kTaken));
  record.Set(kStage, due ? kOpened : kPaid);
  if (due) record.Set(kDue, priceRecord(*due));
  if (notes && notes.Count() > 0) record.Set("notes", notes.Clone());
  records(player).Set(zone, record.Set(kNumber, NextNumber("hosted_battle")));
}

void PayHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  // Asked again, as by a client that lost the answer, the battle is paid already.
  if (record.GetString(kStage) == kPaid) return;
  Require(record.GetString(kStage) == kOpened, "no_fight");
  take(player, record.GetDictionary(kDue), ChildMap(record, kTaken));
  record.Remove(kDue);
  record.Set(kStage, kPaid);
}

bool IsHostedBattlePaid(const Account& player, const std::string& zone) { return stageOf(player, zone) == kPaid; }

void VoidHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  if (!isPending(record.GetString(kStage))) return;
  giveBack(player, record.GetDictionary(kTaken));
  release(player, zone, record);
  records(player).Remove(zone);
}

void EndHostedBattle(const Account& player, const std::string& zone, bool won, const JsonMap& result) {
  const JsonMap battle = recordOf(player, zone).Clone();
  post(player, zone, won, result, HostedBattleNumber(player, zone));
  RaiseHeld(player, battle.GetDictionary(kTaken).GetList(kSignals));
  release(player, zone, battle.Set("won", won));
}

JsonMap LastHostedResult(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  return record.GetString(kStage) == kPaidOut ? record.GetDictionary("result") : JsonMap();
}

int64_t HostedBattleNumber(const Account& player, const std::string& zone) {
  return recordOf(player, zone).GetLong(kNumber).Value();
}

JsonValue ReportHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap waiting = reports(player).GetDictionary(zone);
  Require(waiting.ContainsKey("answer"), "no battle to report");
  const JsonValue answer = waiting.Get("answer").Clone();
  reports(player).Remove(zone);
  return answer;
}

Route::Handler ReportedEnd(const std::string& zone) {
  return [zone](Request& request) { return ReportHostedBattle(request.Player(), zone); };
}

void SettleStoppedBattles() {
  std::vector<std::pair<std::string, const HostedMode*>> open;
  Transact([&] {
    for (const HostedMode& mode : HostedModes()) {
      for (const char* stage : {kEndedInAnOlderStore, kBought, kOpened, kPaid}) {
        for (const std::string& id : DocumentsHolding(mode.stages_, 0, stage)) open.emplace_back(id, &mode);
      }
    }
  });
  for (const auto& [id, mode] : open) {
    TransactOrLog("settling a battle that a stopped sandbox left unsettled", [&id, &zone = mode->zone] {
      const Account player = Account::Find(id).value();
      const JsonMap record = recordOf(player, zone);
      if (record.GetString(kStage) == kEndedInAnOlderStore) {
        return post(player, zone, record.GetBool("won"), record.GetDictionary("result"),
                    record.GetLong(kNumber).Value());
      }
      VoidHostedBattle(player, zone);
      Log(id + "'s battle of " + zone + ", which a stopped sandbox left open, is given back");
    });
  }
}

}  // namespace vorn::sandbox
