/*
 * Checks how an Action adds, removes and fires its bindings, also when a handler changes it or an
 * owner is gone.
 */
#include "engine/base/action.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct Counter : Object {
  void Add(int amount) { total += amount; }
  void Double(int amount) { total += 2 * amount; }
  int total = 0;
};

TEST(Action, ABindingIsRemovedByAnEqualOne) {
  Counter first, second;
  Action<int> action = Bind(&first, &Counter::Add);
  action += Bind(&first, &Counter::Double);
  action += Bind(&second, &Counter::Add);
  // Only the first counter's Add goes: its Double still adds 10, and the second counter's Add 5.
  action -= Bind(&first, &Counter::Add);
  action(5);
  EXPECT_EQ(first.total, 10);
  EXPECT_EQ(second.total, 5);
}

TEST(Action, FiresOnASnapshot) {
  std::string calls;
  Action<> action;
  action += [&] {
    calls += "a";
    action = [&] { calls += "c"; };
  };
  action += [&] { calls += "b"; };
  action();
  // The first call runs a and b although a replaces the action. Take then hands over c and leaves
  // the action empty, so the last call adds nothing.
  action.Take()();
  action();
  EXPECT_EQ(calls, "abc");
}

TEST(Action, SkipsABindingWhoseOwnerIsGone) {
  int calls = 0;
  auto owner = std::make_unique<Counter>();
  const Ref<Counter> ref = owner.get();
  Action<> action = Bind(ref, [&] { ++calls; });
  action += Bind(ref, &Counter::Add, 3);
  action();
  EXPECT_EQ(ref->total, 3);

  owner.reset();
  action();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->Add(1), std::logic_error);
}

}  // namespace
}  // namespace vorn
