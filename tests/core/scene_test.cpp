/*
 * Plays scenes in fixed steps of simulated time and compares the trail that callbacks leave in a
 * string or vector with the expected one. InScene sets the clock before each test and undoes
 * shared static state afterwards; Countdown adds a timer on a node that can be hidden and shown.
 * Time moves only when a test calls pass or sets the clock, so the order of start, pass and
 * hideFor decides what is heard.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/ask_when_due.h"
#include "core/hooks.h"
#include "core/my_log.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "core/vorn_logger.h"
#include "engine/application.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {
namespace {

using testing::ElementsAre;

class InScene : public testing::Test {
 protected:
  void SetUp() override { Clock::SetUtcNow(1'700'000'000); }
  // The time scale and the hooks are static and outlive a test: a scale left at 0 or a hook
  // holding references to a finished test's locals would reach the next one.
  void TearDown() override {
    Application::Shutdown();
    Clock::SetTimeScale(1);
    Hooks::Reset();
  }

  // Rounds to whole frames, because a quotient such as 2.95 / 0.05 may come out just below 59 and
  // truncation would lose a frame.
  static void pass(double seconds, double frame = 0.05) {
    for (long left = std::lround(seconds / frame); left > 0; --left) Application::RunFrame(frame, {}, nullptr);
  }

  Ref<Node> screen = Node::Create("Screen");
};

class Countdown : public InScene {
 protected:
  void start(int seconds, bool isActive = true) {
    timer->InitTimer(
        seconds, [this](int left) { heard += std::to_string(left) + " "; }, [this] { heard += "end "; }, isActive);
  }
  // With 0 seconds no frame runs between hiding and showing.
  void hideFor(double seconds) {
    screen->SetActive(false);
    pass(seconds);
    screen->SetActive(true);
  }

  // Made after the base class's screen, which therefore already exists here.
  Ref<TimerController> timer = GameUtilities::CreateTimer(screen);
  std::string heard;
};

TEST_F(Countdown, CountsRealSecondsAndEndsAgainWhenShownAgain) {
  Clock::SetTimeScale(0);
  // With the time scale at 0 the count still advances. The first 59 frames stop just short of the
  // third second, so 0 is not heard yet; being shown again after the end brings 0 twice and a
  // second end.
  start(3);
  pass(2.95);
  EXPECT_EQ(heard, "3 2 1 ");
  pass(5);
  EXPECT_EQ(heard, "3 2 1 0 end ");
  hideFor(2);
  pass(5);
  EXPECT_EQ(heard, "3 2 1 0 end 0 0 end ");
}

TEST_F(Countdown, SubtractsTheTimeItWasHiddenButNoNegativeTime) {
  // Hiding for 30.7 seconds takes the display from 100 to 70. The empty hiding and the clock set
  // back an hour only repeat the current number, 69 and then 68, and the count goes on from there.
  start(100);
  hideFor(30.7);
  pass(1);
  hideFor(0);
  pass(1);
  screen->SetActive(false);
  Clock::SetUtcNow(Clock::UtcNow() - 3600);
  screen->SetActive(true);
  pass(1);
  EXPECT_EQ(heard, "100 70 69 69 68 68 67 ");
}

TEST_F(Countdown, AnInactiveStartWaitsToBeShown) {
  // The three visible seconds before the hiding do not count, but the two hidden ones do, giving
  // 8. ResetTime goes back to 10 without announcing it, so 9 comes next.
  start(10, false);
  pass(3);
  hideFor(2);
  timer->ResetTime();
  pass(1);
  EXPECT_EQ(heard, "10 8 9 ");
}

struct StartsWhenShown : Component {
  void OnEnable() override { start(); }
  Action<> start;
};

TEST_F(Countdown, AStartWhileBeingShownOwesNothingForTheTimeHidden) {
  // The countdown begins inside OnEnable, while the node is being shown. Charging it for the 30
  // seconds hidden before would give 30 in place of 60.
  screen->Add<StartsWhenShown>()->start = [this] { start(60); };
  hideFor(30);
  pass(1);
  EXPECT_EQ(heard, "60 59 ");
}

TEST_F(Countdown, MayRestartOrDestroyItselfFromItsHandlers) {
  // A negative duration ends without a tick handler, and its end handler starts a new count on the
  // same timer. The second count destroys the timer from its own tick at 4, after which the
  // reference tests false.
  timer->InitTimer(-5, nullptr, [this] { start(2); });
  pass(4);
  EXPECT_EQ(heard, "2 1 0 end ");
  timer->InitTimer(5, [this](int left) {
    if (left == 4) timer->DestroyTimer();
  });
  pass(2);
  EXPECT_FALSE(timer);
}

TEST_F(Countdown, KeepsTimeOverUnevenFrames) {
  start(1000);
  // 3030 frames make 99.99 seconds, so 901 is the last number. Dropping the rest of a frame at
  // each tick would stretch a second to 31 frames, or 1.023 seconds, and end at 903.
  pass(99.99, 0.033);
  EXPECT_THAT(heard, testing::EndsWith(" 901 "));
}

// The seconds left of each answer in turn, and whether its countdown may ask again.
TEST(AskWhenDue, AsksOnceWhileTheAnswersSayThatItIsDue) {
  AskWhenDue asks;
  std::string heard;
  // The first due answer after a positive one still allows a question, further due ones do not,
  // and the next positive answer allows it again. The smallest int counts as due like 0 and -1.
  for (const int left : {30, 0, 0, std::numeric_limits<int>::min(), 5, -1, 0, 1}) {
    heard += asks.Allows(left) ? "y" : "n";
  }
  EXPECT_EQ(heard, "yynnyyny");
}

TEST_F(InScene, DelaysFollowTheTimeScaleAndNeedAnActiveOwner) {
  const Ref<Component> owner = screen->Add<Component>();
  std::string done;
  Clock::SetTimeScale(2);
  GameExtension::Wait(owner, 0.5f, [&] { done += "waited "; });
  GameExtension::WaitEndFrame(
      owner, [&] { done += "two frames "; }, 2);
  GameExtension::WaitEndFrame(
      owner, [&] { done += "at once "; }, 0);
  pass(0.05);
  EXPECT_EQ(done, "at once ");
  // Five frames of 0.05 seconds at double speed make up the 0.5 seconds of the wait.
  pass(0.2);
  screen->SetActive(false);
  GameExtension::WaitEndFrame(
      owner, [&] { done += "never"; }, 0);
  EXPECT_EQ(done, "at once two frames waited ");
}

TEST_F(InScene, AServiceIsFoundOnceAndAgainAfterItIsDestroyed) {
  EXPECT_THROW(TimerManager::Instance(), std::logic_error);
  const auto first = Node::Create("First")->Add<TimerManager>();
  const auto second = Node::Create("Second")->Add<TimerManager>();
  EXPECT_EQ(TimerManager::FindInstance(), first);
  // An inactive instance is still the one found; only its destruction lets the second take over.
  first->SetActive(false);
  EXPECT_EQ(TimerManager::FindInstance(), first);
  first->GetNode()->Destroy();
  EXPECT_EQ(TimerManager::FindInstance(), second);
}

TEST_F(InScene, OnlyUncaughtErrorsReachTheServerEvenWhenSendingFails) {
  std::vector<std::string> sent;
  Hooks::InsertLogError = [&](const std::string& line) {
    sent.push_back(line);
    // The line is recorded before the throw, and the exception must not escape from
    // Faults::Report.
    throw std::runtime_error("offline");
  };
  const Ref<MyLog> listener = screen->Add<MyLog>();
  VornLogger::LogError("handled");
  Faults::Report("tap", "boom");
  listener->SetEnabled(false);
  Faults::Report("tap", "unheard");
  EXPECT_THAT(sent, ElementsAre("LogExcep:\ntap: boom"));
}

TEST_F(InScene, ClearingReturnsRewardItemsToTheirPool) {
  const Ref<Node> pool = Node::Create("Pool");
  // Reparenting takes the item off the screen; the other two children are cleared without reaching
  // the pool.
  Hooks::AddPool = [&](const Ref<Node>& item) { item->SetParent(pool); };
  for (const char* name : {"Title", "GerenalItem", "Footer"}) Node::Create(name, screen);
  GameUtilities::ClearTransform(screen);
  GameUtilities::ClearTransform(nullptr);
  EXPECT_EQ(screen->ChildCount(), 0);
  EXPECT_EQ(pool->ChildCount(), 1);
}

TEST_F(InScene, GreyingSkipsHiddenGraphicsButNotTheirOutlines) {
  const auto image = screen->Add<Image>();
  const auto hidden = Node::Create("Hidden", screen)->Add<Text>();
  hidden->SetActive(false);
  GameExtension::ToGrey(screen, 0.4f);
  EXPECT_TRUE(image->IsGrey() && image->Alpha() == 0.4f);
  EXPECT_FALSE(hidden->IsGrey() || hidden->OutlineEnabled());
  GameExtension::ToNormal(screen);
  EXPECT_TRUE(!image->IsGrey() && image->Alpha() == 1 && hidden->OutlineEnabled());
}

TEST_F(InScene, InsetsMoveOneEdge) {
  screen->SetSize({400, 100});
  const Ref<Node> bar = Node::Create("Bar", screen);
  bar->SetPlacement({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.25f, 0.5f}});
  GameExtension::SetRight(bar, 100);
  GameExtension::SetLeft(bar, 40);
  // The width is 400 - 100 - 40. The left edge is 40 in from the screen's own at -200; with the
  // pivot a quarter along, that puts the position at -95 and the rect's start 65 to its left.
  EXPECT_FLOAT_EQ(bar->Size().x, 260);
  EXPECT_FLOAT_EQ(bar->LocalPosition().x + bar->LocalRect().x, -160);
}

TEST_F(InScene, AFlipChangesTheCardWhileItIsEdgeOn) {
  screen->SetScale(2);
  std::vector<float> widths;
  const auto note = [&] { widths.push_back(screen->Scale().x); };
  GameExtension::ActionFlip(screen, note, note);
  pass(1);
  // The first callback runs at width 0, the second once the node is back at its own scale of 2,
  // not at 1.
  EXPECT_THAT(widths, ElementsAre(0, 2));
}

TEST(RowPositions, CentreOnOddAndEvenCounts) {
  EXPECT_EQ(GameUtilities::GetPosXForRow(0, 3, 100, Enums::TypeAlignHorizontal::Mid), -100);
  // Four items centre on -150, -50, 50 and 150; halving the count in whole numbers would give -100
  // here.
  EXPECT_EQ(GameUtilities::GetPosXForRow(0, 4, 100, Enums::TypeAlignHorizontal::Mid), -150);
  EXPECT_EQ(GameUtilities::GetPosYForCol(1, 4, 100, Enums::TypeAlignVertical::Top), -50);
}

}  // namespace
}  // namespace vorn
