#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

/// The names of items. `value` is a `GiftEntry::Value`. A kind without a row stands for its own text key.
struct NameItemConfig {
  /// The kind's text key, followed by the id.
  static std::string GetKeyNameByType(const std::string& type, const std::string& id = "");
  /// What names the item in a broadcast: a text key, or the name of a pet, guardian or piece of equipment.
  static std::string GetKeyNameItem(const std::string& type, const JsonMap& value = {});
  /// The name that the player sees.
  static std::string GetNameByItemType(const std::string& type, const JsonMap& value = {});
};

}  // namespace vorn
