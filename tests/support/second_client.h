#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game.h"

namespace vorn {

namespace sandbox {
class ParentLink;
}

/// A second whole client on the first one's sandbox and clock (library `test_game`): another player, with the real
/// client and content in a process of its own, driven by taps as the first is. The two run in step: every frame of
/// either runs one of the other, and the sandbox hears both on the first one's clock. What the second one cannot do
/// throws here, and the faults that its loop caught fail the test.
///
///     Game game;
///     SecondClient rival(game);  // at home, logged in as a player of its own
///     rival.Tap("Tower/Button");
///     EXPECT_EQ(rival.TextOf("textFloor"), "Floor 12");
class SecondClient {
 public:
  /// What the second client can be asked to do beyond taps and looks: a test names it at static initialisation, in
  /// every process, and it runs there on that process's `Game`, giving back a text.
  struct Step {
    Step(std::string name, std::function<std::string(Game&)> run);
  };

  explicit SecondClient(Game& first);
  SecondClient(const SecondClient&) = delete;
  ~SecondClient();

  void Tap(const std::string& target);
  void Back();
  void Wait(Driver::Duration time);
  void WaitFor(const std::string& target, Driver::Duration limit = 30s);
  /// Until the text of the target reads so.
  void WaitForText(const std::string& target, const std::string& text, Driver::Duration limit = 30s);
  bool IsShown(const std::string& target);
  std::string TextOf(const std::string& target);
  std::string AlertText();
  void ConfirmAlert();
  void Settle();
  /// Runs a `Step` there.
  std::string Run(const std::string& step);

 private:
  RealtimeObject ask(RealtimeObject command);
  RealtimeArray takeEvents();

  Game& first_;
  std::unique_ptr<sandbox::ParentLink> link_;
  int process_ = 0;
  bool busy_ = false;
  std::vector<RealtimeObject> events_;
  std::function<void(const RealtimeObject&)> earlier_;
};

}  // namespace vorn
