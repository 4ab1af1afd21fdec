#pragma once

#include <string>

#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

struct ItemData;

/// A single-item entry taken apart into what the item widgets are given.
struct GiftEntry {
  explicit GiftEntry(const JsonMap& entry);

  std::string Kind;
  /// The kind's row of the item table; empty for an unknown kind.
  Shared<ItemData> Row;
  /// `{id: count}` or a record; absent for a kind that is a plain count.
  JsonMap Value;
  /// 0 for a pet.
  int Quantity = 0;
};

}  // namespace vorn
