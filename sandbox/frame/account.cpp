#include "sandbox/frame/account.h"

#include "sandbox/frame/clock.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/tables.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kAccounts = "accounts";

std::string accountId(const std::string& userId, int serverId) { return userId + '_' + std::to_string(serverId); }

void applyPresets(const Account& account) {
  const MutedSignals muted;
  for (const Preset::Stage stage : {Preset::Stage::Base, Preset::Stage::Feature}) {
    for (const Preset& preset : Registered<Preset>()) {
      if (preset.kind == options.account && preset.stage == stage) preset.apply(account);
    }
  }
}

JsonMap requireOwned(const JsonMap& record) {
  Require(record.GetInt("stat") == 1);
  return record;
}

}  // namespace

Preset::Preset(AccountKind kind, std::function<void(const Account&)> apply, Stage stage)
    : kind(kind), apply(std::move(apply)), stage(stage) {
  Registered<Preset>().push_back(*this);
}

std::optional<Account> Account::Find(const std::string& id) {
  const JsonMap document = sandbox::Document(kAccounts, id);
  if (document.IsNullOrEmpty()) return std::nullopt;
  return Account(document);
}

std::optional<Account> Account::Find(const std::string& userId, int serverId) {
  return Find(accountId(userId, serverId));
}

std::vector<Account> Account::All() {
  std::vector<Account> accounts;
  for (const std::string& id : DocumentIds(kAccounts)) accounts.push_back(Find(id).value());
  return accounts;
}

std::vector<JsonList> Account::AllFields(const std::vector<std::string>& paths) {
  return DocumentFields(kAccounts, paths);
}

Account Account::Open(const std::string& userId, int serverId) {
  const Account account(sandbox::Document(kAccounts, accountId(userId, serverId)));
  if (account.document_.IsNullOrEmpty()) {
    account.Info().Set("user_id", userId).Set("server_id", serverId);
    account.document_.Set("created", Now());
    applyPresets(account);
  }
  return account;
}

JsonMap Account::Info() const { return ChildMap(document_, "info"); }
std::string Account::Id() const { return accountId(UserId(), ServerId()); }
std::string Account::UserId() const { return Info().GetString("user_id"); }
int Account::ServerId() const { return Info().GetInt("server_id"); }
std::string Account::Name() const { return Info().GetString("full_name"); }
std::string Account::ClubId() const { return Info().GetString("club_id"); }
int Account::VipLevel() const { return Info().GetDictionary("vip_data").GetInt("vip"); }
int Account::AgeInDays() const { return Today() - static_cast<int>(document_.GetLong("created") / kDay) + 1; }

int Account::Level() const { return LevelOf(Count("exp")); }

int Account::LevelOf(int64_t exp) {
  int level = 0;
  for (const JsonValue& row : TableList("level")) {
    if (row.AsMap().GetLong("exp") > exp) break;
    ++level;
  }
  return level;
}

JsonMap Account::State(std::string_view feature) const { return ChildMap(ChildMap(document_, "features"), feature); }

bool OfferRuns(const Account& player, std::string_view event) {
  const JsonMap flags = player.State("offers");
  if (const std::string key(event); flags.ContainsKey(key)) return flags.GetBool(key);
  return flags.GetBool("all") || options.offersForAll;
}

JsonMap Account::StateFor(std::string_view feature, int64_t period) const {
  const JsonMap state = State(feature);
  const JsonMap periods = ChildMap(document_, "periods");
  // A record that a preset or a test has written belongs to the current period.
  if (periods.ContainsKey(feature) && periods.GetLong(feature) != period) state.Clear();
  periods.Set(feature, period);
  return state;
}

JsonMap Account::DailyState(std::string_view feature) const { return StateFor(feature, Today()); }

JsonMap Account::FindPet(int id) const { return FindRow(document_.GetList("pets"), "id", id); }
JsonMap Account::FindGuardian(int id) const { return FindRow(document_.GetList("guardians"), "guardian_id", id); }
JsonMap Account::FindEquip(int id) const { return FindRow(document_.GetList("equips"), "equip_id", id); }
JsonMap Account::OwnedPet(int id) const { return requireOwned(FindPet(id)); }
JsonMap Account::OwnedGuardian(int id) const { return requireOwned(FindGuardian(id)); }

}  // namespace vorn::sandbox
