// What every account starts with, from data/accounts/. Features add their own part with a Preset.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr int64_t kVeteranDays = 30;

// The document and settings are merged into the account's own, while the gift goes through Grant,
// like any other reward.
void applyFile(const Account& account, const std::string& name) {
  const JsonMap preset = JsonValue::Parse(ReadContent("accounts/" + name + ".json").value()).AsMap();
  MergeMaps(account.Document(), preset.GetDictionary("document"));
  MergeMaps(account.Settings(), preset.GetDictionary("setting"));
  account.Grant(preset.GetDictionary("gift"));
}

void startNew(const Account& account) {
  account.Info().Set("full_name", "Tamer" + account.UserId());
  applyFile(account, "new");
}

void startVeteran(const Account& account) {
  startNew(account);
  // The veteran's file comes second, so it builds on everything that a new account has.
  applyFile(account, "veteran");
  // Set after both files are merged, so that neither can replace this date.
  account.Document().Set("created", Now() - kVeteranDays * kDay);
}

const Preset kNew{AccountKind::New, startNew, Preset::Stage::Base};
const Preset kVeteran{AccountKind::Veteran, startVeteran, Preset::Stage::Base};

}  // namespace
}  // namespace vorn::sandbox
