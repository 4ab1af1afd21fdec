/*
 * Checks the order and timing of what happens in a scene, and how words with number ranges are
 * split. Hooks, bound callbacks and lambdas append words to one shared string. A test steps
 * through time with Frames or Wait, then compares that string whole, so a missing, extra or
 * misplaced event fails it. The string outlives a single test, so every test that compares it
 * empties it first.
 */
#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/scene/clock.h"
#include "engine/scene/reflection.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string journal;

std::string takeJournal() { return std::exchange(journal, ""); }

class Witness : public Component {
 public:
  void Note(std::string what) { journal += what + " "; }

  // Has no end of its own: it writes label0, label1 and so on, one per resumption. The label is
  // taken by value because the coroutine frame must keep it between frames.
  Routine Count(std::string label) {
    for (int i = 0;; ++i) {
      Note(label + std::to_string(i));
      co_await NextFrame();
    }
  }

 private:
  void hook(const char* what) { Note(GetNode()->Name() + "." + what); }
  void OnCreate() override { hook("create"); }
  void OnEnable() override { hook("enable"); }
  void OnFirstFrame() override { hook("first"); }
  void OnDisable() override { hook("disable"); }
  void OnDestroy() override { hook("destroy"); }
};
REGISTER_COMPONENT(Witness)

/// Notes each node put under its own.
class Layer : public Component {
  void OnChildAdded(const Ref<Node>& child) override { journal += "added " + child->Name() + " "; }
};
REGISTER_COMPONENT(Layer)

struct Scene : testing::Test, Driver {
  // Runs a frame and drops the record before returning, so the new node's create, enable and first
  // entries stay out of the caller's comparison.
  Ref<Witness> newWitness() {
    const Ref<Witness> witness = Node::Create("w")->Add<Witness>();
    Frames();
    takeJournal();
    return witness;
  }
};

TEST_F(Scene, HooksRunInOrderAndOnlyOnARealChange) {
  takeJournal();
  const Ref<Node> top = Show("<Witness name='a'><Witness name='b'/><Witness name='c' active='false'/></Witness>");
  // Creation goes from child to parent, enabling from parent to child. The inactive c gets
  // neither, and no first entry appears yet.
  EXPECT_EQ(takeJournal(), "b.create a.create a.enable b.enable ");
  top->SetActive(true);
  top->SetActive(false);
  top->Find("c")->SetActive(true);
  Frames();
  EXPECT_EQ(takeJournal(), "a.disable b.disable ");
  top->SetActive(true);
  Frames(2);
  // c was switched on under an inactive parent, so its hooks waited until now. Two frames ran, yet
  // first comes once per component.
  EXPECT_EQ(takeJournal(), "c.create a.enable b.enable c.enable a.first b.first c.first ");
}

// Whoever puts a node under a layer, by making, cloning or moving it there, the layer hears of it before the node's
// own hooks run, and only once the layer has been created.
TEST_F(Scene, ALayerHearsOfEveryChildBeforeItsHooks) {
  const Ref<Node> asleep = Node::Create("asleep");
  asleep->SetActive(false);
  asleep->Add<Layer>();
  const Ref<Node> layer = Node::Create("layer");
  layer->Add<Layer>();
  const Ref<Node> copied = Show("<Witness name='copy'/>");
  const Ref<Node> moved = Node::Create("moved");
  takeJournal();
  // The Layer on the inactive node has not been created, so it writes nothing for this child.
  Node::Create("unheard", asleep);
  Node::Create("made", layer);
  copied->Clone(layer);
  moved->SetParent(layer);
  EXPECT_EQ(takeJournal(), "added made added copy copy.create copy.enable added moved ");
}

TEST_F(Scene, ADestroyedNodeLeavesAtOnceAndIsFreedAtTheFramesEnd) {
  const Ref<Node> top = Show("<Node><Witness name='a'/></Node>");
  const Ref<Witness> witness = top->GetInChildren<Witness>();
  takeJournal();
  witness->GetNode()->Destroy();
  EXPECT_EQ(top->ChildCount(), 0);
  witness->Note("alive");
  Frames();
  EXPECT_EQ(takeJournal(), "a.disable alive a.destroy ");
  EXPECT_FALSE(witness);
}

TEST_F(Scene, AnOwedAnswerKeepsItsReceiverUntilItIsDelivered) {
  const Ref<Witness> witness = newWitness();
  const Action<std::string> answer = Bind(witness, &Witness::Note);
  // The holds keep the receiver callable past its destroy hook, which still runs on time:
  // w.destroy is written before answered. Once they are cleared and a frame has passed, the same
  // call does nothing.
  std::vector<Hold> holds = answer.HoldOwners();
  witness->GetNode()->Destroy();
  Frames(3);
  answer("answered");
  holds.clear();
  Frames();
  answer("too late");
  EXPECT_EQ(takeJournal(), "w.disable w.destroy answered ");
}

TEST_F(Scene, RoutinesStartAtOnceAndEndForGoodOnDeactivation) {
  const Ref<Witness> witness = newWitness();
  const RoutineHandle handle = witness->StartRoutine(witness->Count("r"));
  Frames();
  witness->SetActive(false);
  EXPECT_FALSE(witness->StartRoutine(witness->Count("never")));
  witness->SetActive(true);
  Frames(2);
  EXPECT_EQ(takeJournal(), "r0 r1 w.disable w.enable ");
  EXPECT_FALSE(handle.IsRunning());
}

Routine failAfter(Wait wait) {
  co_await wait;
  throw std::runtime_error("broken");
}

// Switches off the component that runs it. The code after that still runs up to the next co_await,
// so finishes is written, but the routine is not resumed again.
Routine hideSelf(Ref<Witness> witness) {
  try {
    co_await failAfter(RealSeconds(1));
  } catch (const std::runtime_error&) {
    witness->SetActive(false);
  }
  witness->Note("finishes");
  co_await NextFrame();
  witness->Note("never");
}

TEST_F(Scene, RoutinesNestStopThemselvesAndReportWhatTheyThrow) {
  const Ref<Witness> witness = newWitness();
  // With scaled time stopped, RealSeconds still elapses while Seconds does not, so only the first
  // routine can move on.
  Clock::SetTimeScale(0);
  witness->StartRoutine(hideSelf(witness));
  Routines::Start(failAfter(Seconds(0.5)));
  Frames(59);
  EXPECT_EQ(takeJournal(), "");
  Frames(5);
  EXPECT_EQ(takeJournal(), "w.disable finishes ");
  Clock::SetTimeScale(2);
  // A quarter second at scale 2 gives the 0.5 scaled seconds the other routine waits for. Its
  // exception has no catcher and becomes a fault; the one caught in hideSelf leaves none.
  Wait(0.25s);
  EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Scene, TweensEndExactlyRunWhileHiddenAndDieWithTheirTarget) {
  const Ref<Witness> witness = newWitness();
  const Ref<Node> hidden = Node::Create("hidden");
  const Ref<Node> doomed = Node::Create("doomed");
  hidden->SetActive(false);
  Tweens::MoveLocal(hidden, {0.1f, 7}, 0.33f).SetEase(Ease::OutElastic);
  Tweens::Scale(hidden, 3, 0).OnComplete(Bind(witness, &Witness::Note, "instant"));
  Tweens::Scale(doomed, 2, 0.2f).OnComplete(Bind(witness, &Witness::Note, "never"));
  doomed->Destroy();
  Wait(1s);
  EXPECT_EQ(hidden->LocalPosition(), (Vec2{0.1f, 7}));
  EXPECT_EQ(takeJournal(), "instant ");
}

TEST_F(Scene, ASequenceStartsEachTweenFromWhereTheLastOneEnded) {
  const Ref<Witness> witness = newWitness();
  const Ref<Node> node = witness->GetNode();
  Tweens::NewSequence(node.Get())
      .Append(Tweens::MoveLocalX(node, 10, 1))
      .AppendCallback(Bind(witness, &Witness::Note, "turn"))
      .Append(Tweens::MoveLocalX(node, 30, 1).SetEase(Ease::Linear))
      .Join(Tweens::Scale(node, 2, 0.25f))
      .OnComplete(Bind(witness, &Witness::Note, "done"));
  Wait(1.5s);
  // Half way through the second move: 10 + (30 - 10) * 0.5 = 20. A start taken as 0 when the
  // sequence was built would give 15.
  EXPECT_NEAR(node->LocalPosition().x, 20, 0.01);
  EXPECT_EQ(node->Scale().x, 2);
  Wait(0.5s);
  EXPECT_EQ(takeJournal(), "turn done ");
}

TEST_F(Scene, ClipEventsFireOnceBeforeCompletionEvenInOneLongFrame) {
  takeJournal();
  // At about sixty frames a second, a time scale of 600 makes one frame last some ten seconds of
  // clip time, far past the 0.6 duration, so both events and the completion fall in one step.
  const auto animator = Show(
                            "<Animator timeScale='600'><Record field='clips[]' name='beat' duration='0.6'"
                            " events='0:attack:40 1:attack:60'/></Animator>")
                            ->Get<Animator>();
  animator->OnClipEvent = [](std::string, ClipEvent event) { journal += event.value + " "; };
  animator->OnClipComplete = [](std::string clip) { journal += clip + " "; };
  animator->Play("beat");
  animator->Queue("unheard of", false);
  EXPECT_EQ(takeJournal(), "");
  Frames(5);
  EXPECT_EQ(takeJournal(), "40 60 beat unheard of ");
}

TEST(Words, RangesAreWrittenOutUnlessTheyStandForTooMany) {
  // The reversed range {2..1} is empty, so its word vanishes.
  EXPECT_THAT(SplitWords(" a\tlv_{1..3} {2..1}"), ElementsAre("a", "lv_1", "lv_2", "lv_3"));
  EXPECT_THAT(SplitWords("{1..2}_{5..6}"), ElementsAre("1_5", "1_6", "2_5", "2_6"));
  EXPECT_EQ(SplitWords("x{0..10000}").size(), 10001u);
  // One range too long; ranges that multiply to a million and a hundred million words; and a hundred million tries of
  // an empty range that gives none.
  for (const char* word :
       {"x{0..10001}", "{0..999}{0..999}", "{0..99}{0..99}{0..99}{0..99}", "{0..99}{0..99}{0..99}{0..99}{2..1}"}) {
    EXPECT_THAT(SplitWords(word), ElementsAre(word));
  }
}

}  // namespace
}  // namespace vorn
