// With VORN_TAPS set, a program that is asked for one test taps every button on every screen that the test pictures
// (`TourPicture`), each from that screen as the test brought it there, and fails for each after which nothing changed:
// no screen, popup, bubble, request, link opened outside the game, scrolled list or state. `./check soak --only taps`
// runs it over all the `Tour.*` tests.
//
// A tap that changes something leaves the screen changed, so the test is run again, as far as the same picture, for the
// next button; a tap that changes nothing leaves the screen as it was, and the sweep goes straight on to the next one.
// So a test is run once for each button that works, plus once.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/player/tutorial_state.h"
#include "engine/anim/animator.h"
#include "engine/scene/input.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/driver/controls.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

constexpr const char* kWanted = "VORN_TAPS";
/// Set by the sweep in each run of the test that it starts: where that run is to go on tapping.
constexpr const char* kPlace = "VORN_TAPS_PLACE";
/// Long enough for a countdown to tick, so that what moves by itself is known before a tap.
constexpr auto kWatch = 1.2s;
/// How often the screen is looked at meanwhile, to see what comes and goes again.
constexpr auto kSample = 0.2s;
/// A test with more buttons that work than this is taken to be caught in a loop.
constexpr int kMostRuns = 2000;

template <class T>
bool has(const Node& node) {
  for (const Ref<Component>& component : node.Components()) {
    if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.Get())) return true;
  }
  return false;
}

/// Taps that change nothing by design whatever the screen, because of the kind of control or of the game's state. Any
/// other control that a tap leaves idle by design says so itself, with the reason (`InertTaps`), and the sweep taps
/// everything else that can be tapped.
struct Inert {
  const char* what;
  bool (*matches)(const Node& control);
  const char* why;
};
const Inert kInert[] = {
    {"anything while a step of the tutorial runs", [](const Node&) { return TutorialState::STEP_TUTORIAL > 0; },
     "the tutorial lets only its step's own control act"},
    {"a scroll view, scroller, swipe or slider",
     [](const Node& control) { return has<DragHandler>(control) && !has<Pressable>(control); },
     "it is dragged, not tapped"},
    {"a text field", [](const Node& control) { return has<TextInput>(control); }, "a tap only gives it the keys"},
};

bool isInert(const Node& control) {
  for (const Inert& inert : kInert) {
    if (inert.matches(control)) return true;
  }
  return !Input::WhyTapInert(control).empty();
}

/// Which picture of the run, which of its buttons, and, for a button that changed nothing, which of its neighbours
/// to tap before it again (from 1; 0 for none yet).
struct Place {
  int picture = 0;
  int control = 0;
  int neighbour = 0;
};

Place readPlace(const std::string& file) {
  Place place;
  std::ifstream(file) >> place.picture >> place.control >> place.neighbour;
  return place;
}

void writePlace(const std::string& file, Place place) {
  std::ofstream(file) << place.picture << ' ' << place.control << ' ' << place.neighbour << '\n';
}

void note(const std::string& file, const std::string& finding) {
  std::ofstream(file + ".found", std::ios::app) << finding << '\n';
}

/// What a player could tell apart on the screen, one line per shown node: its path, text, picture, whether it is
/// switched on or can be tapped, and how far a list is scrolled. Other positions are left out, since so much on a
/// screen moves by itself.
std::map<std::string, std::string> looks() {
  std::map<std::string, std::string> lines;
  std::vector<Ref<Node>> open = Stage::Roots();
  while (!open.empty()) {
    const Ref<Node> node = open.back();
    open.pop_back();
    if (!node->ActiveInTree()) continue;
    std::string line;
    if (const Ref<Text> text = node->Get<Text>()) line += "text " + text->GetText() + ";";
    if (const Ref<Image> image = node->Get<Image>()) line += "picture " + image->GetSprite().Name() + ";";
    if (const Ref<Toggle> toggle = node->Get<Toggle>()) line += toggle->IsOn() ? "on;" : "off;";
    if (const Ref<Button> button = node->Get<Button>()) line += button->Interactable() ? "live;" : "dead;";
    if (const Ref<Animator> animator = node->Get<Animator>()) line += "clip " + animator->CurrentClip() + ";";
    if (const Ref<ScrollView> list = node->Get<ScrollView>()) {
      line += fmt::format("scrolled {:.2f} {:.2f};", list->NormalizedPosition().x, list->NormalizedPosition().y);
    }
    std::string path = node->Path();
    while (lines.contains(path)) path += "+";
    lines[path] = line;
    for (const Ref<Node>& child : node->Children()) open.push_back(child);
  }
  return lines;
}

std::set<std::string> differing(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after) {
  std::set<std::string> paths;
  for (const auto& [path, line] : before) {
    const auto other = after.find(path);
    if (other == after.end() || other->second != line) paths.insert(path);
  }
  for (const auto& [path, line] : after) {
    if (!before.contains(path)) paths.insert(path);
  }
  return paths;
}

std::multiset<std::string> requestNames(Game& game, size_t from) {
  std::multiset<std::string> names;
  const auto& all = game.Requests().All();
  for (size_t i = from; i < all.size(); ++i) names.insert(all[i].name);
  return names;
}

/// Ends a run of the test once a tap has changed its screen.
struct Stop {};

/// A kind of control, and its cells in the order of their points: a tap goes to the first.
struct Kind {
  std::string name;
  std::vector<Ref<Node>> cells;
};

/// How many further cells of a kind, and how many controls beside it, are tapped after one that changed nothing.
constexpr size_t kMostNeighbours = 3;

class Sweep {
 public:
  explicit Sweep(std::string file) : file(std::move(file)), place(readPlace(this->file)) {}

  void At(Game& game, std::string_view picture) {
    const int index = pictures++;
    if (index < place.picture) return;
    game.Settle();
    movedByItself.clear();
    const std::vector<Kind> controls = listControls();
    for (int i = index == place.picture ? place.control : 0; i < std::ssize(controls); ++i) {
      const int neighbour = index == place.picture && i == place.control ? place.neighbour : 0;
      const std::optional<int> next = tryKind(game, picture, controls, controls[i], neighbour);
      if (!next) continue;
      writePlace(file, *next ? Place{index, i, *next} : Place{index, i + 1});
      throw Stop{};
    }
  }

 private:
  /// What the screen did by itself before a tap, and what had been sent and opened by then.
  struct Before {
    std::map<std::string, std::string> still;
    std::set<std::string> moving;
    std::multiset<std::string> idle;
    std::string bubble;
    size_t sent = 0;
    size_t links = 0;
  };

  /// The kinds of control that are not inert; the cells of a list count as one.
  static std::vector<Kind> listControls() {
    std::map<std::string, std::vector<Ref<Node>>> nodes;
    std::vector<Kind> controls;
    for (const auto& [kind, points] : FindControls(nullptr, &nodes)) {
      if (!isInert(*nodes.at(kind).front())) controls.push_back({kind, nodes.at(kind)});
    }
    return controls;
  }

  /// The paths of what looks different from `from` at some moment of the next `kWatch`.
  static std::set<std::string> watch(Game& game, const std::map<std::string, std::string>& from) {
    std::set<std::string> paths;
    for (auto waited = 0.0s; waited < kWatch; waited += kSample) {
      game.Wait(kSample);
      paths.merge(differing(from, looks()));
    }
    return paths;
  }

  /// Taps a kind's first cell. Nothing when that changed nothing, so that the screen is still as the test left it;
  /// otherwise the neighbour to tap in the next run, or 0 to go on with the next control.
  ///
  /// A cell that changed nothing may be one that has nothing to do by design, as the island of a map already passed,
  /// so the kind's next cells are tapped then: the cells of a list count as one, and the kind works when one of them
  /// does. A control may also be at one end of what it steps through, as a tab that is already on, a pager on its first
  /// page, a stepper at its maximum or a shortcut to the tab in front are: then the controls beside it and the screen's
  /// other tabs are tapped, and once one of them has changed the screen the control must act from there. A neighbour
  /// that leads where the control cannot be tapped, as a close button does, leaves the next one to the next run.
  std::optional<int> tryKind(Game& game, std::string_view picture, const std::vector<Kind>& controls, const Kind& kind,
                             int fromNeighbour) {
    const Ref<Node>& control = kind.cells.front();
    if (fromNeighbour == 0) {
      const std::optional<bool> changed = tap(game, picture, kind.name, control);
      if (!changed) return std::nullopt;
      if (*changed) return 0;
      for (size_t i = 1; i < kind.cells.size() && i <= kMostNeighbours; ++i) {
        if (tap(game, picture, kind.name, kind.cells[i]).value_or(false)) return 0;
      }
    }
    const std::vector<Kind> neighbours = neighboursOf(controls, kind);
    for (size_t i = std::max(fromNeighbour - 1, 0); i < neighbours.size() && i < kMostNeighbours; ++i) {
      const Kind& other = neighbours[i];
      if (!tap(game, picture, other.name, other.cells.front()).value_or(false)) continue;
      const std::optional<bool> acts = tap(game, picture, kind.name, control);
      if (!acts) return static_cast<int>(i) + 2;
      if (!*acts) {
        note(file, fmt::format("{}: nothing changed after a tap on {}, before or after one on {}", picture, kind.name,
                               other.name));
      }
      return 0;
    }
    note(file, fmt::format("{}: nothing changed after a tap on {}", picture, kind.name));
    return std::nullopt;
  }

  /// The controls beside `kind`'s first cell, then the screen's tabs that are not shown.
  static std::vector<Kind> neighboursOf(const std::vector<Kind>& controls, const Kind& kind) {
    const Ref<Node> parent = kind.cells.front()->Parent();
    std::vector<Kind> neighbours;
    for (const Kind& other : controls) {
      if (other.name != kind.name && other.cells.front()->Parent() == parent) neighbours.push_back(other);
    }
    for (const Kind& other : controls) {
      const Ref<Toggle> tab = other.cells.front()->Get<Toggle>();
      if (other.name != kind.name && other.cells.front()->Parent() != parent && tab && tab->Group() && !tab->IsOn()) {
        neighbours.push_back(other);
      }
    }
    return neighbours;
  }

  /// What has been seen to change by itself since the picture, as a countdown does, counts as moving before every
  /// later tap too: a tick may fall outside one watch.
  Before watchBefore(Game& game) {
    Before before;
    const std::map<std::string, std::string> first = looks();
    const size_t sentBefore = game.Requests().All().size();
    movedByItself.merge(watch(game, first));
    before.still = looks();
    movedByItself.merge(differing(first, before.still));
    before.moving = movedByItself;
    before.idle = requestNames(game, sentBefore);
    before.bubble = game.LastBubble();
    before.sent = game.Requests().All().size();
    before.links = game.Services().Device().openedLinks.size();
    return before;
  }

  /// Whether a tap on `control` changed a screen, popup, bubble or state, sent a request, or asked the platform to open
  /// a link outside the game; none when it cannot be tapped now. A control that goes by itself meanwhile, as a reward's
  /// pop-up does, is left alone.
  std::optional<bool> tap(Game& game, std::string_view picture, const std::string& kind, const Ref<Node>& control) {
    const Before before = watchBefore(game);
    const std::optional<Vec2> point =
        control && control->ActiveInTree() && !isInert(*control) ? game.ReachablePoint(control) : std::nullopt;
    if (!point) return std::nullopt;

    game.TapAt(*point);
    const std::set<std::string> after = watch(game, before.still);
    for (const std::string& fault : game.TakeFaults())
      note(file, fmt::format("{}: {} raised: {}", picture, kind, fault));

    bool changed = game.LastBubble() != before.bubble || game.Services().Device().openedLinks.size() != before.links;
    for (const std::string& name : requestNames(game, before.sent)) changed = changed || !before.idle.contains(name);
    for (const std::string& path : after) changed = changed || !before.moving.contains(path);
    return changed;
  }

  std::string file;
  Place place;
  int pictures = 0;
  std::set<std::string> movedByItself;
};

std::vector<std::string> selectedTests() {
  const testing::UnitTest& program = *testing::UnitTest::GetInstance();
  std::vector<std::string> names;
  for (int s = 0; s < program.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *program.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& test = *suite.GetTestInfo(t);
      if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
    }
  }
  return names;
}

/// Runs the test once, quietly, to go on tapping from `file`'s place; true when it wrote a further place there.
bool runOnce(const std::string& test, const std::string& file, int run) {
  const Place before = readPlace(file);
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test;
  char* arguments[] = {program.data(), filter.data(), nullptr};
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  variables.push_back(std::string(kPlace) + "=" + file);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  posix_spawn_file_actions_t output;
  posix_spawn_file_actions_init(&output);
  const std::string log = file + ".log";
  posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&output, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  int status = -1;
  std::fflush(nullptr);
  const bool ran = posix_spawn(&child, program.c_str(), &output, nullptr, arguments, environment.data()) == 0 &&
                   waitpid(child, &status, 0) == child;
  posix_spawn_file_actions_destroy(&output);
  const Place after = readPlace(file);
  const bool further =
      after.picture != before.picture || after.control != before.control || after.neighbour != before.neighbour;
  // The last run goes on to the test's end after the sweep's waits, which a test of a countdown may not survive; so
  // its failure is told but is no finding.
  if (!ran) note(file, fmt::format("the test could not be run again; see {}", log));
  if (ran && !further && status != 0) std::printf("The test failed after the sweep's last taps; see %s\n", log.c_str());
  return further;
}

class Sweeper : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    const std::vector<std::string> tests = selectedTests();
    if (tests.size() != 1) return;
    const std::string file = fmt::format("{}/build/taps/{}", Driver::SourceRoot(), tests.front());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::filesystem::remove(file + ".found");
    writePlace(file, {});
    int runs = 1;
    while (runOnce(tests.front(), file, runs) && runs < kMostRuns) ++runs;
    std::ifstream found(file + ".found");
    std::vector<std::string> findings;
    for (std::string line; std::getline(found, line);) findings.push_back(line);
    std::printf("The sweep of %s ran it %d times.\n", tests.front().c_str(), runs);
    for (const std::string& finding : findings) std::printf("FAILED: %s\n", finding.c_str());
    std::fflush(stdout);
    _exit(findings.empty() ? 0 : 1);
  }
};

const bool kSweeping = [] {
  if (const char* place = std::getenv(kPlace)) {
    // A picture of the kit alone has no game behind its buttons.
    Driver::AtTourPicture = [sweep = std::make_shared<Sweep>(place)](Driver& driver, std::string_view picture) {
      if (auto* game = dynamic_cast<Game*>(&driver)) sweep->At(*game, picture);
    };
  } else if (std::getenv(kWanted)) {
    testing::UnitTest::GetInstance()->listeners().Append(new Sweeper);
  }
  return true;
}();

}  // namespace
}  // namespace vorn
