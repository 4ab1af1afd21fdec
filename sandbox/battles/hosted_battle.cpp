#include "sandbox/battles/hosted_battle.h"

#include <algorithm>

#include "sandbox/battles/battle_host.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kStage = "stage";
constexpr const char* kBought = "bought";
constexpr const char* kOpened = "opened";
constexpr const char* kPaid = "paid";
constexpr const char* kEnded = "ended";
constexpr const char* kPaidOut = "paid_out";
constexpr const char* kNumber = "battle";

JsonMap records(const Account& player) { return player.State("hosted_battles"); }
JsonMap recordOf(const Account& player, const std::string& zone) { return records(player).GetDictionary(zone); }
std::string stageOf(const Account& player, const std::string& zone) { return recordOf(player, zone).GetString(kStage); }
/// The answers of the end reports still to come, by mode: each battle's, until its report or the next battle's end.
JsonMap reports(const Account& player) { return player.State("hosted_reports"); }

/// Pays out the ended battle by its mode and keeps the answer for its report. A battle rests ended only within the step
/// that ends it, or in a store that an earlier sandbox left with the pay-out to its client's report.
void payOutEnded(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  record.Set(kStage, kPaidOut);
  const JsonValue answer =
      HostedModeOf(zone).rules.payOut(player, record.GetBool("won"), record.GetDictionary("result"));
  reports(player).Set(zone, JsonMap{{kNumber, record.GetLong(kNumber)}, {"answer", answer}});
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
    : zone(std::move(zone)), rules(std::move(rules)), battleCommands_(this->zone, BattleCommands()) {
  Registered<HostedMode>().push_back(*this);
}

const std::vector<HostedMode>& HostedModes() { return Registered<HostedMode>(); }

const HostedMode& HostedModeOf(const std::string& zone) {
  for (const HostedMode& mode : HostedModes()) {
    if (mode.zone == zone) return mode;
  }
  Refuse("no hosted mode " + zone);
}

void BuyHostedBattle(const Account& player, const std::string& zone, const JsonValue& fight) {
  const std::string stage = stageOf(player, zone);
  Require(stage != kOpened && stage != kPaid, "already in a match");
  records(player).Set(zone, JsonMap{{kStage, kBought}, {"fight", fight}});
}

JsonValue BoughtHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  return record.GetString(kStage) == kBought ? record.Get("fight") : JsonValue();
}

void OpenHostedBattle(const Account& player, const std::string& zone, const JsonMap& charge, const JsonMap& notes) {
  const JsonMap record = charge ? JsonMap{{kStage, kOpened}, {"charge", charge.Clone()}} : JsonMap{{kStage, kPaid}};
  if (const JsonValue fight = BoughtHostedBattle(player, zone); !fight.IsNull()) record.Set("fight", fight.Clone());
  if (notes && notes.Count() > 0) record.Set("notes", notes.Clone());
  records(player).Set(zone, record.Set(kNumber, NextNumber("hosted_battle")));
}

JsonMap PayHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  Require(record.GetString(kStage) == kOpened, "no_fight");
  record.Set(kStage, kPaid);
  return record.GetDictionary("charge");
}

bool IsHostedBattlePaid(const Account& player, const std::string& zone) { return stageOf(player, zone) == kPaid; }

void CloseHostedBattle(const Account& player, const std::string& zone) {
  const std::string stage = stageOf(player, zone);
  if (stage == kBought || stage == kOpened || stage == kPaid) records(player).Remove(zone);
}

void EndHostedBattle(const Account& player, const std::string& zone, bool won, const JsonMap& result) {
  if (!IsHostedBattlePaid(player, zone)) return CloseHostedBattle(player, zone);
  const int64_t battle = HostedBattleNumber(player, zone);
  records(player).Set(zone, JsonMap{{kStage, kEnded}, {"won", won}, {"result", result.Clone()}, {kNumber, battle}});
  payOutEnded(player, zone);
}

JsonMap LastHostedResult(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  return record.GetString(kStage) == kPaidOut ? record.GetDictionary("result") : JsonMap();
}

int64_t HostedBattleNumber(const Account& player, const std::string& zone) {
  return recordOf(player, zone).GetLong(kNumber);
}

JsonValue ReportHostedBattle(const Account& player, const std::string& zone) {
  if (stageOf(player, zone) == kEnded) payOutEnded(player, zone);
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
  std::vector<std::pair<std::string, std::string>> open;
  Transact([&] {
    for (const std::string& id : DocumentIds("accounts")) {
      const JsonValue battles = DocumentFieldsOf("accounts", id, {"$.features.hosted_battles"})[0];
      if (!battles.IsMap()) continue;
      for (const auto& [zone, record] : battles.AsMap()) {
        const std::string stage = record.AsMap().GetString(kStage);
        if (stage == kOpened || stage == kPaid || stage == kEnded) open.emplace_back(id, zone);
      }
    }
  });
  for (const auto& [id, zone] : open) {
    TransactOrLog("settling a battle that a stopped sandbox left unsettled", [&id, &zone] {
      const Account player = Account::Find(id).value();
      const JsonMap record = recordOf(player, zone);
      if (record.GetString(kStage) == kEnded) return payOutEnded(player, zone);
      const auto mode = std::ranges::find(HostedModes(), zone, &HostedMode::zone);
      if (record.GetString(kStage) == kPaid && mode != HostedModes().end() && mode->rules.giveBack) {
        mode->rules.giveBack(player, record);
      }
      records(player).Remove(zone);
      Log(id + "'s battle of " + zone + ", which a stopped sandbox left open, is given back");
    });
  }
}

}  // namespace vorn::sandbox
