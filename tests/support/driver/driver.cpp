/*
 * Drives the engine frame by frame for a test, with input sent as events and every wait counted in
 * frames instead of real time. A locator is resolved step by step to active nodes, and a tap goes
 * to a point where a hit test really lands on the target, after scrolling to it if need be. Each
 * frame the driver runs passes through `runFrame`. Faults and logged errors gather in lists while
 * the test runs, and the destructor turns those that were neither taken nor expected into test
 * failures.
 */
#include "tests/support/driver/driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/application.h"
#include "engine/assets/bundle.h"
#include "engine/assets/template_library.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"
#include "engine/scene/component_types.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/input.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/support/driver/frame_meter.h"

namespace vorn {
namespace {

// Also the step at which `reach` looks again, which makes 0.05 s between two looks.
constexpr int kFramesAfterInput = 3;
// How long a tap, a drag, a scroll or typing waits for its target to come within reach.
constexpr auto kPatience = 2s;

// The design size stands in for whatever the variable does not give: "1300" alone changes the
// width and keeps the height.
Vec2 screenSize() {
  Vec2 size = Screen::kDesignSize;
  if (const char* text = std::getenv("VORN_SCREEN")) std::sscanf(text, "%fx%f", &size.x, &size.y);
  return size;
}

/// Collects the nodes that a field refers to. `Copy` asks a clone map about exactly those.
struct ReferenceCollector : CloneMap {
  explicit ReferenceCollector(std::vector<Ref<Node>>& found) : found(found) {}

  // Handing back the original makes the copy of a field onto itself leave the field unchanged, so
  // only the side effect of noting the node remains.
  Object* Counterpart(Object* original) const override {
    auto* component = dynamic_cast<Component*>(original);
    const Ref<Node> node = component ? component->GetNode() : dynamic_cast<Node*>(original);
    if (node && node->ActiveInTree()) found.push_back(node);
    return original;
  }

  std::vector<Ref<Node>>& found;
};

// Walks the active part of the tree, parents before children, which gives the order that "#2"
// counts in. A name can match the node itself or a field of one of its components; in the second
// case the nodes the field refers to are taken, wherever in the tree they stand.
void collectMatches(const Ref<Node>& node, std::string_view name, std::vector<Ref<Node>>& found) {
  if (!node->ActiveInTree()) return;
  if (node->Name() == name) found.push_back(node);
  for (const Ref<Component>& component : node->Components()) {
    const Field* field = ComponentTypes::Of(*component).FindField(name);
    if (field) field->type->Copy(field->In(component.Get()), field->In(component.Get()), ReferenceCollector(found));
  }
  for (const Ref<Node>& child : node->Children()) collectMatches(child, name, found);
}

// The search begins at each scope itself, so a field of a component on that very node is found as
// well. Doubles go before the index is applied, as one node may match by its name and again
// through a field. An index past the end finds nothing.
std::vector<Ref<Node>> matchesBelow(const std::vector<Ref<Node>>& scopes, std::string_view step) {
  const size_t hash = step.find('#');
  std::vector<Ref<Node>> found, distinct;
  for (const Ref<Node>& scope : scopes) collectMatches(scope, step.substr(0, hash), found);
  for (const Ref<Node>& node : found) {
    if (std::find(distinct.begin(), distinct.end(), node) == distinct.end()) distinct.push_back(node);
  }
  if (hash == std::string_view::npos) return distinct;
  const size_t index = std::stoul(std::string(step.substr(hash + 1)));
  return index < distinct.size() ? std::vector{distinct[index]} : std::vector<Ref<Node>>();
}

// Tries several points on each tappable graphic of the node and takes the first where the hit test
// ends up at the node. The last probe, at 2% of the width, can still find a graphic that is
// covered except for its left edge.
std::optional<Vec2> reachablePoint(const DrawList& list, const Ref<Node>& node) {
  static constexpr Vec2 kProbes[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.8f},
                                     {0.2f, 0.8f}, {0.8f, 0.2f}, {0.02f, 0.5f}};
  const Rect screen = Rect::FromCorners({}, Screen::Size());
  const Ref<Component> handler = [&]() -> Ref<Component> {
    for (const Ref<Component>& component : node->Components()) {
      if (dynamic_cast<PointerHandler*>(component.Get())) return component;
    }
    return {};
  }();
  // A tap on a button inside a button would go to the inner one.
  const auto lands = [&](Ref<Node> hit) {
    // Climbs from the node that was hit towards the target. If the target handles taps itself,
    // another enabled handler on the way would take the tap first, so the point is refused; a
    // target without a handler accepts a hit on anything inside it. A hit elsewhere climbs past
    // the root and fails.
    for (; hit && hit != node; hit = hit->Parent()) {
      const auto components = hit->Components();
      const auto takesTap = [](const auto& own) { return own->Enabled() && dynamic_cast<PointerHandler*>(own.Get()); };
      if (handler && std::any_of(components.begin(), components.end(), takesTap)) return false;
    }
    return hit == node;
  };
  for (const DrawList::Item& item : list.Items()) {
    if (!item.graphic->IsTappable() || !item.graphic->GetNode()->IsInside(node)) continue;
    const Rect bounds = item.ScreenBounds().Intersection(screen);
    for (const Vec2 probe : kProbes) {
      const Vec2 point = bounds.Min() + bounds.Size() * probe;
      if (!bounds.Empty() && lands(list.HitTest(point))) return point;
    }
  }
  return std::nullopt;
}

std::string plainText(const Text& text) { return text.IsRich() ? StripRichText(text.GetText()) : text.GetText(); }

// One line a node, indented by one space for each level, with its position, its size and its text
// including any tags. What is inactive is left out with all that lies below it.
void dump(const Ref<Node>& node, int depth, std::string& lines) {
  if (!node->ActiveInTree()) return;
  const Rect rect = node->ScreenRect();
  lines += fmt::format("{:{}}{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", "", depth, node->Name(), rect.x, rect.y, rect.width,
                       rect.height);
  if (const Ref<Text> text = node->Get<Text>()) lines += fmt::format(" \"{}\"", text->GetText());
  lines += '\n';
  for (const Ref<Node>& child : node->Children()) dump(child, depth + 1, lines);
}

}  // namespace

// The listeners are set before the engine starts, so trouble during the start is recorded too.
// Seed and clock also come first, so that start-up already runs on the fixed values and a test
// repeats the same way.
Driver::Driver(uint64_t seed) {
  Faults::SetListener([this](std::string_view message) { faults.emplace_back(message); });
  LogFeed::OnMessage() += Bind(this, &Driver::onLogged);
  Random::Global().Seed(seed);
  Clock::SetUtcNow(kStartUtc);
  Clock::SetTimeScale(1);
  Application::Start(SourceRoot() + "/content", screenSize());
}

// Reports with `ADD_FAILURE`, which notes a failure without returning, so the clean-up below still
// runs. Both listeners refer to this object and have to be gone before it is; what happens during
// the shutdown is therefore not recorded.
Driver::~Driver() {
  for (const std::string& fault : faults) ADD_FAILURE() << "the loop caught: " << fault;
  for (const std::string& error : loggedErrors) ADD_FAILURE() << "the game logged the error: " << error;
  for (const ExpectedError& expected : expectedErrors) {
    if (!expected.seen) ADD_FAILURE() << "the game logged no error with \"" << expected.part << "\"";
  }
  LogFeed::OnMessage() -= Bind(this, &Driver::onLogged);
  Faults::SetListener({});
  FrameMeter::EndTest();
  Application::Shutdown();
}

// Test programs stand in build/<preset>/bin.
std::string Driver::SourceRoot() {
  // The first step up drops the program's name, the other three drop bin, the preset and build.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path();
}

Ref<Node> Driver::Show(std::string_view xml) {
  const std::string file = fmt::format("<Templates><Template name='Shown'>{}</Template></Templates>", xml);
  const Ref<Node> tree = TemplateLibrary("test", {{"shown.xml", file}}, &Resources::Templates()).Load("Shown");
  return tree ? tree->Clone() : nullptr;
}

void Driver::runFrame(const std::vector<InputEvent>& events) {
  beforeFrame();
  FrameMeter::RunFrame(kFrameSeconds, events);
}

void Driver::Frames(int count) {
  for (int i = 0; i < count; ++i) runFrame({});
}

// Rounds up to whole frames, so 0.01 s still runs one. The small amount taken off keeps a rounding
// error from adding a frame: 0.05 s is 3 frames, not 4.
void Driver::Wait(Duration time) { Frames(static_cast<int>(std::ceil(time.count() / kFrameSeconds - 1e-6))); }

// The condition is asked before the first frame, so one that already holds costs no time. The
// limit is virtual time; the exception lists the texts on screen to show where the game stood.
void Driver::WaitUntil(const std::function<bool()>& condition, Duration limit, std::string_view what) {
  for (double waited = 0; !condition(); waited += kFrameSeconds) {
    if (waited > limit.count()) {
      throw std::runtime_error(
          fmt::format("waited in vain for {}; on screen: {}", what, fmt::join(VisibleTexts(), " | ")));
    }
    Frames();
  }
}

void Driver::WaitFor(const Locator& target, Duration limit) { reach(target, limit); }

// Looking costs far more than a frame does, so it is done only every few frames.
Vec2 Driver::reach(const Locator& target, Duration limit) {
  // With the usual patience of 2 s this looks about 40 times.
  for (double waited = 0; waited <= limit.count(); waited += kFramesAfterInput * kFrameSeconds) {
    const Ref<Node> node = Find(target);
    if (const auto point = ReachablePoint(node)) return *point;
    // A player scrolls a list to what it hides.
    if (node) {
      // Each scroll view above is moved, not just the nearest, as a list may itself lie in a list.
      // The result is seen at the next look, after the frames below have run.
      for (Ref<Node> above = node->Parent(); above; above = above->Parent()) {
        if (const Ref<ScrollView> list = above->Get<ScrollView>()) list->ScrollTo(node);
      }
    }
    Frames(kFramesAfterInput);
  }
  // Tells two failures apart: `Get` throws if the target is not shown at all, and otherwise the
  // message names what lies over its centre.
  const Ref<Node> node = Get(target);
  const Ref<Node> cover = Input::HitTest(node->ScreenRect().Center());
  throw std::runtime_error(fmt::format("cannot tap {}: the pointer hits {}; on screen: {}", node->Path(),
                                       cover ? cover->Path() : "nothing there", fmt::join(VisibleTexts(), " | ")));
}

std::vector<Ref<Node>> Driver::FindAll(const Locator& target) const {
  // A locator made from a node stands for just that node; its path serves only for messages, and
  // an inactive node gives no match.
  if (target.direct)
    return target.node && target.node->ActiveInTree() ? std::vector{target.node} : std::vector<Ref<Node>>();
  std::vector<Ref<Node>> found = Stage::Roots();
  // Each step searches below all matches of the step before, starting from the stage's roots.
  // "Mail/btnClose" takes two rounds: the first keeps what matches "Mail", the second looks there
  // for "btnClose" and ends the loop, as no slash follows.
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = target.text.find('/', start);
    found = matchesBelow(found, std::string_view(target.text).substr(start, end - start));
  }
  return found;
}

// Only several matches are worth a hit test. If none of them can be reached the first is returned
// all the same, so a found node may still be covered.
Ref<Node> Driver::Find(const Locator& target) const {
  const std::vector<Ref<Node>> found = FindAll(target);
  if (found.size() > 1) {
    const DrawList list;
    for (const Ref<Node>& node : found) {
      if (reachablePoint(list, node)) return node;
    }
  }
  return found.empty() ? nullptr : found.front();
}

Ref<Node> Driver::Get(const Locator& target) const {
  if (Ref<Node> node = Find(target)) return node;
  throw std::runtime_error(
      fmt::format("{} is not shown; on screen: {}", target.text, fmt::join(VisibleTexts(), " | ")));
}

std::optional<Vec2> Driver::ReachablePoint(const Ref<Node>& node) const {
  return node ? reachablePoint(DrawList(), node) : std::nullopt;
}

bool Driver::CanTap(const Locator& target) const { return ReachablePoint(Find(target)).has_value(); }

std::string Driver::TextOf(const Locator& target) const { return plainText(*Get(target)->GetInChildren<Text>()); }

std::vector<std::string> Driver::VisibleTexts() const {
  std::vector<std::string> texts;
  const DrawList list;
  for (const DrawList::Item& item : list.Items()) {
    const auto* text = dynamic_cast<Text*>(item.graphic);
    // Texts that are fully transparent are left out, as a player could not read them.
    if (text && !text->GetText().empty() && item.state.tint.a > 0) texts.push_back(plainText(*text));
  }
  return texts;
}

bool Driver::Sees(std::string_view part) const {
  const std::vector<std::string> texts = VisibleTexts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const auto& text) { return text.find(part) != std::string::npos; });
}

void Driver::Tap(const Locator& target) { TapAt(reach(target, kPatience)); }

// Press and release each get a frame of their own, and three more let the game respond: five
// frames in all.
void Driver::TapAt(Vec2 screen) {
  Press(screen);
  Release(screen);
  Frames(kFramesAfterInput);
}

void Driver::Drag(const Locator& from, const Locator& to) {
  // Only the start has to be within reach. The end is looked up afterwards, because reaching the
  // start may have scrolled the list and moved it.
  const Vec2 start = reach(from, kPatience);
  Drag(start, Get(to)->ScreenRect().Center());
}

void Driver::Drag(Vec2 from, Vec2 to, int frames) {
  Press(from);
  // The last step has a fraction of 1, so the pointer stands exactly on the end before it is
  // released.
  for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
  Release(to);
  Frames(kFramesAfterInput);
}

void Driver::Scroll(const Locator& over, float notches) {
  Send({.type = InputEvent::Type::Wheel, .position = reach(over, kPatience), .wheel = {0, notches}});
}

// The tap gives the field the focus first; the whole text then arrives as one event in one frame.
void Driver::Type(const Locator& field, std::string text) {
  Tap(field);
  Send({.type = InputEvent::Type::Text, .text = std::move(text)});
}

void Driver::PressKey(Key key) {
  Send({.type = InputEvent::Type::KeyDown, .key = key});
  Frames(kFramesAfterInput);
}

void Driver::Send(const InputEvent& event) { runFrame({event}); }

void Driver::TourPicture(std::string_view name) {
  // While the meter watches the whole test, a picture is just one frame: no check, no drawing and
  // no hook.
  if (FrameMeter::WatchesWholeTest()) return Frames();
  checkTourPicture(name);
  const bool wanted = std::getenv("VORN_TOUR") != nullptr;
  Screenshot(wanted ? fmt::format("{}/build/tour/{}-{}x{}.png", SourceRoot(), name, Screen::Width(), Screen::Height())
                    : "");
  // Comes last, since the hook may tap and so leave the screen that the picture was to show.
  if (AtTourPicture) AtTourPicture(*this, name);
}

// An empty path still draws everything, which exercises the renderer without writing a file. A
// file that cannot be written fails the test but does not stop it.
void Driver::Screenshot(const std::string& path) {
  Renderer renderer(Screen::Width(), Screen::Height());
  DrawList().Draw(renderer);
  if (!path.empty() && !renderer.SavePng(path)) ADD_FAILURE() << "cannot write " << path;
}

std::string Driver::Dump() const {
  std::string lines;
  for (const Ref<Node>& root : Stage::Roots()) dump(root, 0, lines);
  return lines;
}

// Swaps in an empty list, so the destructor no longer finds what the caller took.
std::vector<std::string> Driver::TakeFaults() { return std::exchange(faults, {}); }

// Works only for errors logged after this call; an earlier one is already in the list of failures.
void Driver::ExpectLoggedError(std::string part) { expectedErrors.push_back({std::move(part)}); }

std::vector<std::string> Driver::TakeLoggedErrors() { return std::exchange(loggedErrors, {}); }

// What the loop caught is a fault, and is counted there.
void Driver::onLogged(const LogMessage& message) {
  if (message.level != LogLevel::Error || message.uncaught) return;
  bool expected = false;
  // Goes through all expectations without stopping, so one message can fulfil several, and an
  // expectation goes on letting later messages pass.
  for (ExpectedError& candidate : expectedErrors) {
    if (message.text.find(candidate.part) != std::string_view::npos) expected = candidate.seen = true;
  }
  if (!expected) loggedErrors.emplace_back(message.text);
}

}  // namespace vorn
