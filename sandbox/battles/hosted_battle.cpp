#include "sandbox/battles/hosted_battle.h"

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

/// The list of the host's modes, for tests that walk every one of them.
const TestOrder kList{"hosted_modes", [](const RealtimeObject&, const RealtimeObject& reply) {
                        const RealtimeArray modes = RealtimeArray::New();
                        for (const HostedMode& mode : HostedModes()) {
                          modes.Add(RealtimeObject{{"zone", mode.zone},
                                                   {"players_meet", mode.rules.playersMeet},
                                                   {"reports_rival_quit", mode.rules.reportsRivalQuit}});
                        }
                        reply.PutArray("modes", modes);
                      }};

}  // namespace

HostedMode::HostedMode(std::string zone, Rules rules) : zone(std::move(zone)), rules(std::move(rules)) {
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

void OpenHostedBattle(const Account& player, const std::string& zone, const JsonMap& charge) {
  const JsonMap record = charge ? JsonMap{{kStage, kOpened}, {"charge", charge.Clone()}} : JsonMap{{kStage, kPaid}};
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
}

JsonMap LastHostedResult(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  const std::string stage = record.GetString(kStage);
  return stage == kEnded || stage == kPaidOut ? record.GetDictionary("result") : JsonMap();
}

JsonValue PayOutHostedBattle(const Account& player, const std::string& zone) {
  const JsonMap record = recordOf(player, zone);
  Require(record.GetString(kStage) == kEnded, "no battle to report");
  record.Set(kStage, kPaidOut);
  return HostedModeOf(zone).rules.payOut(player, record.GetBool("won"), record.GetDictionary("result"));
}

int64_t HostedBattleNumber(const Account& player, const std::string& zone) {
  return recordOf(player, zone).GetLong(kNumber);
}

void PayOutIfEnded(const Account& player, const std::string& zone, int64_t battle) {
  if (stageOf(player, zone) == kEnded && HostedBattleNumber(player, zone) == battle) PayOutHostedBattle(player, zone);
}

Route::Handler ReportedEnd(const std::string& zone) {
  return [zone](Request& request) { return PayOutHostedBattle(request.Player(), zone); };
}

}  // namespace vorn::sandbox
