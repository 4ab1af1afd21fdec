#pragma once

#include <string>

#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

struct PetModel;

/// What a tooltip says of one item.
struct ItemDescription {
  /// `value` is a `GiftEntry::Value`.
  static ItemDescription Of(const std::string& type, const JsonMap& value);

  /// What tells the item from others of its kind; empty for a kind that has one description for all.
  std::string Id;
  std::string Text;
  /// Set for the pieces of a known pet.
  Shared<PetModel> Pet = {};
};

}  // namespace vorn
