// The client's handlers of the screens' answers, each reached as a player reaches it: the veteran's game is at home
// against a sandbox of its own, a declared route opens its screen, and the first command that it sends is answered
// with the fuzzer's bytes in the sandbox's place. The loop may catch what a garbled answer makes a handler throw;
// memory errors, leaks and hangs are what count. Then the game is reloaded, which closes every screen.

#include "tests/fuzz/screen_answers.h"

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <memory>

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "core/constants/url_constant.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

using Main = MainGameController;

const std::vector<ScreenRoute>& routes() { return ScreenRoutes::All(); }

/// Between the client and the test's network: answers the first command after it is armed itself, or notes the
/// sandbox's answer to it.
class FirstAnswer final : public Network {
 public:
  explicit FirstAnswer(Network& inner) : inner(inner) { Network::Install(this); }

  void Swap(std::string_view bytes) {
    answer = bytes;
    mode = Mode::Swap;
  }
  void Note() { mode = Mode::Note; }
  void Stop() { mode = Mode::None; }
  /// The sandbox's answer that was noted, once it has come.
  const std::string& Noted() const { return noted; }

  void Send(std::shared_ptr<WebRequest> request) override {
    const bool isCommand = request->Sent().url.find("StreamingAssets/") == std::string::npos &&
                           !request->Sent().url.ends_with(UrlConstant::TOKEN);
    if (isCommand && mode == Mode::Swap) {
      mode = Mode::None;
      swapped.push_back(std::move(request));
      return;
    }
    if (isCommand && mode == Mode::Note) {
      mode = Mode::None;
      noting = request;
      noted.clear();
    }
    inner.Send(std::move(request));
  }
  std::unique_ptr<MessageSocket> Connect(const SocketAddress& address) override { return inner.Connect(address); }
  void Pump() override {
    inner.Pump();
    for (const auto& request : std::exchange(swapped, {})) request->Finish(WebResponse::Answered(200, answer));
    if (noting && noting->IsDone()) noted = std::exchange(noting, nullptr)->Text();
  }

 private:
  enum class Mode { None, Swap, Note };

  Network& inner;
  Mode mode = Mode::None;
  std::string answer;
  std::vector<std::shared_ptr<WebRequest>> swapped;
  std::shared_ptr<WebRequest> noting;
  std::string noted;
};

struct Session {
  Game game{Account::Veteran, PrepareForEveryRoute};
  FirstAnswer first{game.Network()};

  void Open(const ScreenRoute& route) {
    route.open();
    game.Wait(std::chrono::seconds(4));
  }

  /// Every screen closes, and the next input starts from the home.
  void Reload() {
    first.Stop();
    game.TakeFaults();
    Main::Instance().LogOutGame();
    game.RunToHome();
    game.Settle();
    game.TakeFaults();
  }
};

Session& session() {
  static Session* const made = new Session;
  return *made;
}

}  // namespace

void FuzzScreenAnswers(std::string_view input) {
  if (input.empty()) return;
  Session& current = session();
  current.first.Swap(input.substr(1));
  current.Open(routes()[static_cast<uint8_t>(input[0]) % routes().size()]);
  current.Reload();
}

std::vector<std::string> ScreenAnswerSamples() {
  Session& current = session();
  std::vector<std::string> samples;
  for (size_t route = 0; route < routes().size(); ++route) {
    current.first.Note();
    current.Open(routes()[route]);
    if (!current.first.Noted().empty()) samples.push_back(char(route) + current.first.Noted());
    current.Reload();
  }
  return samples;
}

}  // namespace vorn
