#pragma once

#include <functional>
#include <string>

#include "core/realtime_object.h"
#include "sandbox/frame/registry.h"

namespace vorn::sandbox {

class Account;

/// The account into which the first login of this sandbox goes, on which the orders that name no account act.
Account FirstAccount();

/// An order of the test control that a feature carries out, in a transaction of its own: `op` names it, and it may
/// put what it answers into the reply.
struct TestOrder {
  TestOrder(std::string op, std::function<void(const RealtimeObject& order, const RealtimeObject& reply)> carryOut)
      : op(std::move(op)), carryOut(std::move(carryOut)) {
    Registered<TestOrder>().push_back(*this);
  }

  std::string op;
  std::function<void(const RealtimeObject& order, const RealtimeObject& reply)> carryOut;
};

}  // namespace vorn::sandbox
