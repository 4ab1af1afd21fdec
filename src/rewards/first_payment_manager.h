#pragma once

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

/// The three gifts for a player's first purchases.
class FirstPaymentManager : public BasicModule {
 public:
  void UpdateDataInit(const JsonMap& data);
  void CallCloseFirstPayment();
};

}  // namespace vorn
