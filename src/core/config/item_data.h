#pragma once

#include <string>

namespace vorn {

/// One row of the item table: how a kind of reward is pictured and named.
struct ItemData {
  std::string KeyItem;
  bool UseId = false;
  std::string NameResource;
  bool IsSeasonItem = false;
  std::string KeyLanguage;
  bool CanSell = false;
};

}  // namespace vorn
