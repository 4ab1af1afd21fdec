#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/constants/url_constant.h"
#include "core/hooks.h"
#include "net/http/service_helper.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/driver/driver.h"
#include "tests/support/network/lockstep_network.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

/// The HTTP client alone, logged in to a sandbox, with its alerts and answers written down.
class ClientFixture : public testing::Test {
 protected:
  ClientFixture() {
    sandbox.ConfigureClient();
    Hooks::ShowPopUpAlertConnectionError = [this](const std::string& reason, bool log) {
      alerts.push_back(reason + (log ? " (logged)" : ""));
    };
    api->VornLogin(nullptr, "device_id", "");
    settle();
    network.Requests().Clear();
  }

  ~ClientFixture() override { Hooks::Reset(); }

  void settle() { driver.Wait(100ms); }
  RequestLog& sent() { return network.Requests(); }

  Driver driver;
  DesktopPlatform platform;
  SandboxProcess sandbox;
  LockstepNetwork network{sandbox};
  Ref<ServiceHelper> api = Node::Create("ServiceHelper")->Add<ServiceHelper>();
  std::vector<std::string> alerts;
  std::vector<std::string> answers;
  ServiceHelper::Answer keep = [this](const std::string& answer) { answers.push_back(answer); };
};

}  // namespace vorn
