#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

/// A feature's record of one period in an account's document, which the sandbox keeps apart from the feature's lasting
/// record (see sandbox/frame/account.h); absent when there is none.
inline JsonMap PeriodRecord(const JsonMap& account, const std::string& feature) {
  return account.GetDictionary("periods").GetDictionary(feature).GetDictionary("state");
}

/// The same record for a patch, made when it is absent: what it holds counts for whichever period runs when the sandbox
/// next reads it.
inline JsonMap PeriodRecordToPatch(const JsonMap& account, const std::string& feature) {
  const auto child = [](const JsonMap& parent, const std::string& key) {
    if (!parent.Get(key).IsMap()) parent.Set(key, JsonMap::New());
    return parent.GetDictionary(key);
  };
  const JsonMap entry = child(child(account, "periods"), feature);
  entry.Remove("number");
  return child(entry, "state");
}

/// Replaces the record, for whichever period runs when the sandbox next reads it.
inline void SetPeriodRecord(const JsonMap& account, const std::string& feature, const JsonMap& record) {
  PeriodRecordToPatch(account, feature);
  account.GetDictionary("periods").GetDictionary(feature).Set("state", record);
}

}  // namespace vorn
