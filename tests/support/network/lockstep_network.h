#pragma once

#include <functional>
#include <limits>
#include <list>
#include <map>
#include <string>

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/net/message_socket.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "tests/support/network/request_log.h"

namespace vorn {

class SandboxProcess;

/// The network of a test, in the real one's place while it lives. What the client sends in one frame is put to the
/// sandbox in order, and answered, in the next frame's pump; the sandbox's clock follows the virtual one.
///
/// The ways of interfering take a name as RequestLog knows it, and apply to the next such answer unless the rule is
/// told otherwise: `network.Fail("pet/wear").Times(3)`.
class LockstepNetwork : public Network {
 public:
  struct Rule {
    void Times(int count) { remaining = count; }
    void Always() { remaining = std::numeric_limits<int>::max(); }

    std::string name;
    int remaining = 1;
    double delay = 0;
    /// Answers an HTTP request in the sandbox's place.
    std::function<WebResponse()> answer = {};
    /// Changes the sandbox's answer: an HTTP answer's whole envelope, or a realtime reply's parameters.
    std::function<void(const JsonMap&)> edit = {};
  };

  explicit LockstepNetwork(SandboxProcess& sandbox);
  ~LockstepNetwork() override;

  RequestLog& Requests() { return log_; }
  /// Nothing is on its way, not counting what was dropped.
  bool IsIdle() const;
  /// Numbers the realtime connections from there, to keep them apart from another network's on the same sandbox.
  void NumberSocketsFrom(int first) { lastSocket_ = first - 1; }
  /// Moves the sandbox's clock ahead of the client's.
  void SkipServerTime(double seconds) { serverAhead_ += seconds; }

  // For HTTP answers and realtime replies or pushes alike.
  /// A success with this "data", without asking the sandbox; or a realtime reply with these parameters.
  Rule& Replace(const std::string& name, const JsonValue& data);
  Rule& Edit(const std::string& name, std::function<void(const JsonMap&)> edit);
  /// An HTTP request reaches the sandbox that much later; a reply, and those behind it, reach the client later.
  Rule& Delay(const std::string& name, double seconds);
  /// It never arrives.
  Rule& Drop(const std::string& name);

  // For HTTP only; the sandbox is not asked.
  Rule& Refuse(const std::string& name, int code = 0, const std::string& message = "refused",
               const JsonValue& data = {});
  /// Exactly these bytes, not enciphered.
  Rule& ReplaceBody(const std::string& name, const std::string& body, int status = 200);
  Rule& Fail(const std::string& name, const std::string& error = WebError::kCannotConnect);
  /// The answer with which the server would refuse the command at that address.
  WebResponse Refusal(const std::string& url);
  void ClearRules() { rules_.clear(); }
  void ClearRules(const std::string& name) {
    std::erase_if(rules_, [&](const Rule& rule) { return rule.name == name; });
  }

  /// Changes every command's answer envelope and every realtime message's parameters, after the rules have, by their
  /// names; a rewrite left empty changes nothing of its kind.
  struct Rewrite {
    std::function<void(const std::string& name, const JsonMap& envelope)> answer;
    std::function<void(const std::string& name, const RealtimeObject& params)> message;
  };
  void RewriteAll(Rewrite rewrite) { rewrite_ = std::move(rewrite); }

  /// The name under which Fail, Delay and Drop apply to the opening of a realtime connection.
  static constexpr const char* kConnect = "Connect";
  /// The name under which a rule applies to the next HTTP answer, whatever its name, once no rule of its own name does.
  static constexpr const char* kAnyHttp = "*";
  /// Sends a push, as if from the server, to the client's connections to the zone.
  void Push(const std::string& zone, const std::string& command, const RealtimeObject& params = RealtimeObject::New());
  /// Ends the client's connections to the zone, as a broken line would.
  void Cut(const std::string& zone);
  /// Stops the sandbox for that long, as a stopped process is: what the client sends meanwhile waits in the sandbox's
  /// sockets and is carried out, in order, when it goes on; an HTTP request that outwaits its time-out fails at the
  /// client all the same, which closes its connection, so that the sandbox carries out nothing of it.
  void Hold(double seconds);
  /// The same, from the moment that the client sends the next such request, before anything answers it.
  void HoldFrom(const std::string& name, double seconds);
  bool IsHeld() const;

  void Send(std::shared_ptr<WebRequest> request) override;
  std::unique_ptr<MessageSocket> Connect(const SocketAddress& address) override;
  void Pump() override;

 private:
  class Socket;
  struct Line;
  struct Step {
    double due;
    std::function<void()> take;
    /// An HTTP request's, which the client stops waiting for after its time-out.
    std::shared_ptr<WebRequest> request = {};
    double sent = 0;
  };

  Rule& add(Rule rule);
  Rule takeRule(const std::string& name);
  /// None for a step that never comes.
  Step* schedule(double delay, std::function<void()> step);
  void timeOutHeldRequests();
  void startHoldAt(const std::string& name);

  std::string seal(const std::string& name, const JsonMap& envelope);
  WebResponse askSandbox(const WebRequest::Options& request);
  WebResponse editAnswer(const std::string& name, WebResponse answer, const Rule& rule, bool isCommand);
  WebResponse rewriteAnswer(const std::string& name, WebResponse answer);

  void open(Line& line, const Rule& rule);
  void sendMessage(int socket, const std::string& bytes);
  void receive(const RealtimeObject& event);
  void cut(Line& line);
  void pumpLines();

  SandboxProcess& sandbox_;
  RequestLog log_;
  std::list<Rule> rules_;
  std::vector<Step> steps_;
  std::string cookie_;
  std::map<int, std::shared_ptr<Line>> lines_;
  int lastSocket_ = 0;
  double lastTick_ = 0;
  double serverAhead_ = 0;
  Rewrite rewrite_;
  double heldUntil_ = 0;
  std::string holdFrom_;
  double holdSeconds_ = 0;
};

}  // namespace vorn
