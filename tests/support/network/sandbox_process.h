#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/net/web_request.h"
#include "sandbox/launch/account_kind.h"

namespace vorn {

namespace sandbox {
class SandboxChild;
}

/// The JSON map in an answer, enciphered or not.
JsonMap OpenEnvelope(const std::string& body);

/// A test's own sandbox: a child process with a fresh data folder, both gone when this is. What its handlers throw
/// fails the test.
class SandboxProcess {
 public:
  using Edit = std::function<void(const JsonMap&)>;

  explicit SandboxProcess(sandbox::AccountKind account = sandbox::AccountKind::Veteran, uint64_t seed = 1);
  /// Another process's sandbox, for a second client: `order` carries each order there and brings back its reply.
  struct Relay {
    std::string settingsFile;
    std::string dataFolder;
    int httpPort = 0;
    int tcpPort = 0;
    std::function<RealtimeObject(const RealtimeObject&)> order;
  };
  explicit SandboxProcess(Relay relay);
  ~SandboxProcess();

  /// Loads the client's settings with this sandbox's addresses.
  void ConfigureClient() const;
  const std::string& SettingsFile() const { return settingsFile_; }
  const std::string& DataFolder() const { return dataFolder_; }
  int HttpPort() const { return httpPort_; }
  int TcpPort() const { return tcpPort_; }

  /// As a crash would.
  void Kill();
  /// Kills it, to be started again after its files have been edited: its ports are kept meanwhile, so that no other
  /// sandbox on the machine draws one of them before its restart. A connection tried meanwhile waits
  /// rather than being refused, so a test of what a client meets at a killed sandbox kills it.
  void Stop();
  /// Kills it that long after it has been handed the next POST, whose answer is lost.
  void KillDuringNextPost(std::chrono::microseconds delay) { killDelay_ = delay; }
  /// Kills it if it runs, and starts it again on the same ports and data.
  void Restart();
  bool IsRunning() const { return child_ != nullptr || relay_ != nullptr; }
  int StartCount() const { return startCount_; }
  /// The running child's process id; 0 for a relayed sandbox.
  int ProcessId() const;

  // The account of the first player to log in; see sandbox/frame/account.h. It can be prepared before that login.
  JsonMap ReadAccount();
  void PatchAccount(const Edit& edit);
  /// Adds a gift dictionary without raising signals.
  void Grant(const JsonMap& gift);
  /// The stock of a counted kind.
  int64_t Count(const std::string& kind);
  void Raise(const std::string& signal, const std::string& subject = "", int64_t amount = 1);
  /// Makes another user, with a character on the first server, whose login by that provider and token it is; gives
  /// its user id.
  std::string LinkNewUser(const std::string& type, const std::string& token);

  JsonMap ReadDocument(const std::string& collection, const std::string& id);
  void PatchDocument(const std::string& collection, const std::string& id, const Edit& edit);

  /// An HTTP request, a POST when it has a form. The cookie is sent, and replaced when the answer sets it.
  WebResponse Http(const std::string& target, const std::optional<WebFields>& form, std::string& cookie);
  /// Sends one order and waits for its reply; see sandbox/server/test_control.h. Orders that are held go first.
  RealtimeObject Order(const RealtimeObject& order);
  /// An order of which only the events matter, as a realtime connection's are: at once, or with the others held.
  void Tell(const RealtimeObject& order);

  /// While one lives, what the sandbox is told is held, and it all goes in one exchange when the last one ends: what
  /// several peers send at the same moment, as their clients would. The sandbox carries it out in the same order, and
  /// nothing is heard before the end.
  class Together {
   public:
    explicit Together(SandboxProcess& sandbox) : sandbox_(sandbox) { ++sandbox_.holding_; }
    Together(const Together&) = delete;
    ~Together();

   private:
    SandboxProcess& sandbox_;
  };

  /// More of the sandbox's command line, from the next Restart on: {"--load-test"}.
  std::vector<std::string> extraArguments;
  /// While set, the sandbox's clock shows what this says.
  std::function<double()> clock;
  /// Gets what the sandbox sends to the connections that were opened through Order.
  std::function<void(const RealtimeObject&)> onSocketEvent;

 private:
  JsonMap read(const RealtimeObject& which);
  /// Sends the orders in one go, and takes their replies in order; those that are not kept are absent unless they
  /// report a fault or an error.
  std::vector<RealtimeObject> exchange(const std::vector<RealtimeObject>& orders, bool keepReplies);
  void sendHeld();
  void take(const RealtimeObject& reply);
  void patch(const RealtimeObject& which, const Edit& edit);
  /// Lets go of the ports that a stopped sandbox keeps for its restart.
  void releasePorts();

  sandbox::AccountKind account_;
  uint64_t seed_;
  std::string dataFolder_;
  std::string settingsFile_;
  int httpPort_ = 0;
  int tcpPort_ = 0;
  int startCount_ = 0;
  std::optional<std::chrono::microseconds> killDelay_;
  std::unique_ptr<sandbox::SandboxChild> child_;
  /// Listened on while the sandbox is stopped, so that its restart finds its ports free.
  std::vector<int> keptPorts_;
  std::function<RealtimeObject(const RealtimeObject&)> relay_;
  int holding_ = 0;
  std::vector<RealtimeObject> held_;
};

}  // namespace vorn
