#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/constants/url_constant.h"
#include "core/hooks.h"
#include "net/hooks.h"
#include "net/http/service_helper.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/driver/driver.h"
#include "tests/support/network/lockstep_network.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

/// The waiting overlay as the server connections see it: each time it goes up is a showing of its own.
struct Overlay {
  Overlay() {
    NetHooks::CurrentWait = [this] { return up ? showing : 0; };
    NetHooks::EndWaiting = [this](int shown) { up = up && shown != showing; };
    NetHooks::StartWaiting = [this] {
      Show();
      return showing;
    };
  }
  ~Overlay() {
    NetHooks::CurrentWait = nullptr;
    NetHooks::StartWaiting = nullptr;
    NetHooks::EndWaiting = nullptr;
  }
  void Show() { showing += up ? 0 : 1, up = true; }

  int showing = 0;
  bool up = false;
};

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
