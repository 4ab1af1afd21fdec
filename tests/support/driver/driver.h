#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log_feed.h"
#include "engine/scene/component.h"
#include "engine/scene/input_event.h"
#include "engine/scene/stage.h"

namespace vorn {

using namespace std::chrono_literals;

/// Names a node for the driver: the node or component itself, or a text. A text is the name of a node or of a field
/// that is bound to it; "Mail/btnClose" looks for the second anywhere below the first, and "cards#2" takes the third
/// match. Only active nodes match, and of several the first that the pointer can reach is preferred.
struct Locator {
  Locator(const char* text) : text(text) {}
  Locator(std::string text) : text(std::move(text)) {}
  Locator(const Ref<Node>& node) : text(node ? node->Path() : "an empty reference"), node(node), direct(true) {}
  template <class T>
  Locator(const Ref<T>& component) : Locator(component ? component->GetNode() : nullptr) {}

  std::string text;
  Ref<Node> node;
  bool direct = false;
};

/// Runs the engine as a player meets it, on virtual time and without a window. What it cannot do (a button that is
/// missing, covered or off screen; a wait that runs out) throws, which fails the test, and so does any fault that the
/// loop caught and the test did not take, and any error that the game logged and the test did not expect.
class Driver {
 public:
  using Duration = std::chrono::duration<double>;
  static constexpr double kFrameSeconds = 1.0 / 60;
  /// A Tuesday morning.
  static constexpr double kStartUtc = 1'790'067'600;

  /// The seed of the shared random source. VORN_SCREEN=1300x975 in the environment changes the screen's size.
  explicit Driver(uint64_t seed = 1);
  virtual ~Driver();

  /// The repository's folder.
  static std::string SourceRoot();

  /// Builds a tree from XML, as a template would be, and puts a copy on the stage.
  Ref<Node> Show(std::string_view xml);

  void Frames(int count = 1);
  void Wait(Duration time);
  void WaitUntil(const std::function<bool()>& condition, Duration limit = 30s, std::string_view what = "a condition");
  /// Until the pointer can reach it.
  void WaitFor(const Locator& target, Duration limit = 30s);

  /// Empty when no active node matches.
  Ref<Node> Find(const Locator& target) const;
  std::vector<Ref<Node>> FindAll(const Locator& target) const;
  /// Throws when no active node matches.
  Ref<Node> Get(const Locator& target) const;
  /// The first active component of a type; throws when there is none.
  template <class T>
  Ref<T> Get() const {
    return &*Stage::Find<T>();
  }
  bool IsShown(const Locator& target) const { return static_cast<bool>(Find(target)); }
  bool CanTap(const Locator& target) const;
  /// The first text at or below the node, without its tags.
  std::string TextOf(const Locator& target) const;
  /// Every text on the screen, covered or not, back to front.
  std::vector<std::string> VisibleTexts() const;
  bool Sees(std::string_view part) const;

  /// Waits up to two seconds for the target to come within reach, taps it, and runs a few frames.
  void Tap(const Locator& target);
  void TapAt(Vec2 screen);
  /// Taps the middle of the node, whatever the pointer hits there.
  void TapMiddle(const Locator& target) { TapAt(Get(target)->ScreenRect().Center()); }
  void Drag(const Locator& from, const Locator& to);
  void Drag(Vec2 from, Vec2 to, int frames = 8);
  void Press(Vec2 screen) { Send({InputEvent::Type::PointerDown, screen}); }
  void MoveTo(Vec2 screen) { Send({InputEvent::Type::PointerMove, screen}); }
  void Release(Vec2 screen) { Send({InputEvent::Type::PointerUp, screen}); }
  void Scroll(const Locator& over, float notches);
  /// Taps the field and types.
  void Type(const Locator& field, std::string text);
  void PressKey(Key key);
  void Back() { PressKey(Key::Escape); }
  /// Runs one frame with that event.
  void Send(const InputEvent& event);

  /// A point at which the pointer hits the node or something below it.
  std::optional<Vec2> ReachablePoint(const Ref<Node>& node) const;

  /// Saves build/tour/<name>-<width>x<height>.png when VORN_TOUR is set, as `./check tour` does; otherwise only draws.
  /// Then runs `AtTourPicture`.
  void TourPicture(std::string_view name);
  /// What else a tour picture does: the sweep of `tests/support/game/tap_sweep.cpp` taps the screen's buttons there.
  static inline std::function<void(Driver&, std::string_view)> AtTourPicture;
  void Screenshot(const std::string& path);
  /// The active tree, for a person to read.
  std::string Dump() const;

  /// The faults caught since the last call, which then no longer fail the test.
  std::vector<std::string> TakeFaults();
  /// Lets the errors that the game logs with `part` in their text pass. The test fails if none has come by its end.
  void ExpectLoggedError(std::string part);
  /// The logged errors since the last call that no expectation let pass, which then no longer fail the test.
  std::vector<std::string> TakeLoggedErrors();

 protected:
  virtual void beforeFrame() {}
  /// What every tour picture must not show, checked whether or not the picture is saved.
  virtual void checkTourPicture(std::string_view name) {}

 private:
  void runFrame(const std::vector<InputEvent>& events);
  Vec2 reach(const Locator& target, Duration limit);
  void onLogged(const LogMessage& message);

  std::vector<std::string> faults;
  std::vector<std::string> loggedErrors;
  struct ExpectedError {
    std::string part;
    bool seen = false;
  };
  std::vector<ExpectedError> expectedErrors;
};

}  // namespace vorn
