#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "boot/localised.h"
#include "sandbox/launch/account_kind.h"
#include "tests/support/driver/driver.h"
#include "tests/support/network/lockstep_network.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

class Client;
class DesktopPlatform;

using Account = sandbox::AccountKind;

/// The real client with the real content, against a sandbox of its own, in lockstep on virtual time (library
/// `test_game`). The client's state is global, so a process has room for one: a test program that is asked for several
/// tests runs each in a process of its own.
class Game : public Driver {
 public:
  /// How far the constructor takes the game.
  enum class Until { NotStarted, ServerPanel, Home };

  explicit Game(Account account = Account::Veteran, Until until = Until::Home, uint64_t seed = 1);
  /// Lets `prepare` change the account, the network or the platform before the client starts, and then goes home.
  Game(Account account, const std::function<void(Game&)>& prepare);
  /// A client on another process's sandbox, not started; see `SecondClient`.
  explicit Game(SandboxProcess::Relay relay);
  ~Game() override;

  /// Loads the first scene, if that has not been done.
  void Start();
  void RunToServerPanel();
  /// Confirms the server when asked, and waits for the next home scene to settle; an alert on the way fails the test.
  /// Also for the way back after a reload.
  void RunToHome();

  /// Before the client has started: plays an earlier run of the application, in a copy of this process. Only what it
  /// leaves in the data folder and on the server reaches the run that follows, an hour later. It may end by
  /// SIGKILL.
  void PlayEarlierRun(const std::function<void()>& play);

  SandboxProcess& Sandbox() { return sandbox; }
  LockstepNetwork& Network() { return network; }
  RequestLog& Requests() { return network.Requests(); }
  /// See `platform/desktop/desktop_platform.h`.
  DesktopPlatform& Services();
  /// Until no request is under way.
  void Settle();
  /// Taps, waits until no request is under way, and then a second more for what the tap set moving.
  void TapAndSettle(const Locator& target);

  /// The text of the newest bubble, even one that has faded; empty when there has been none.
  std::string LastBubble();
  /// The text of the open alert; empty when none is open.
  std::string AlertText() const;
  void ConfirmAlert();
  void CancelAlert();

  /// Fails the test for each currency, material, stone, piece or equipment stack of which the client has another amount
  /// than the server. The client learns its other counters ("arena_coin") only from some screens, so they must be
  /// named.
  void ExpectStockMatchesServer(const std::vector<std::string>& bagCounters = {});

  /// Runs before each frame: a second client's frame, which keeps the two in step.
  std::function<void()> alongside;

 private:
  void beforeFrame() override;
  /// No text on screen is a text key without a text.
  void checkTourPicture(std::string_view name) override;
  void openClient();
  void setUp();
  Ref<Node> alertPart(const char* name) const;
  void waitWithoutAlert(const std::function<bool()>& condition, std::string_view what);

  SandboxProcess sandbox;
  LockstepNetwork network;
  std::unique_ptr<Client> client;
  bool started = false;
  int homeLoads = 0;
  std::string lastBubble;
};

}  // namespace vorn
