/*
 * Switches toggles on and off and keeps groups exclusive. `set` guards a change and first turns
 * the other members off, then `change` stores the state, swaps the shown nodes and reports.
 * Membership is worked out at each use from the children and the joined toggles, with `Group`
 * having the last word.
 */
#include "engine/ui/toggle.h"

namespace vorn {

REGISTER_COMPONENT(Toggle)
REGISTER_COMPONENT(ToggleGroup)

Ref<ToggleGroup> Toggle::Group() const {
  return toggleGroup || !grouped ? toggleGroup : GetNode()->GetInParent<ToggleGroup>();
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
  toggleGroup = group;
  if (!group) return;
  // Joining twice leaves one entry, and entries of toggles that are gone are dropped.
  std::erase_if(group->joined, [this](const Ref<Toggle>& member) { return !member || member == this; });
  group->joined.emplace_back(this);
}

void Toggle::OnCreate() {
  SetGroup(toggleGroup);
  showState();
}

std::string_view Toggle::WhyTapInert() const {
  return keptOn() ? "switching to the tab that is already shown does nothing" : Pressable::WhyTapInert();
}

bool Toggle::keptOn() const {
  const Ref<ToggleGroup> group = Group();
  return isOn && group && !group->allowSwitchOff && ActiveInTree() && group->Selected() == this;
}

// The others go off before this one reports, so that a handler which shows a page runs after those that hide theirs.
void Toggle::set(bool on, bool notify) {
  if (isOn == on) return;
  if (!on && keptOn()) return;
  const Ref<ToggleGroup> group = Group();
  if (on && group) {
    // Set before the others report, so that if a handler of theirs switches this one on, that call
    // returns at once.
    isOn = true;
    for (const Ref<Toggle>& other : group->members()) {
      if (other != this && other->isOn) other->change(false, notify);
    }
  }
  change(on, notify);
}

void Toggle::change(bool on, bool notify) {
  isOn = on;
  showState();
  if (notify) OnValueChanged(on);
}

void Toggle::showState() {
  for (const Ref<Node>& node : shownWhenOn) node->SetActive(isOn);
  for (const Ref<Node>& node : shownWhenOff) node->SetActive(!isOn);
}

std::vector<Ref<Toggle>> ToggleGroup::members() const {
  std::vector<Ref<Toggle>> all = GetNode()->GetAllInChildren<Toggle>(true);
  all.insert(all.end(), joined.begin(), joined.end());
  // A toggle that has moved to another group may still be in `joined` here; its own `Group`
  // decides.
  std::erase_if(all, [this](const Ref<Toggle>& toggle) { return !toggle || toggle->Group() != this; });
  return all;
}

Ref<Toggle> ToggleGroup::Selected() const {
  for (const Ref<Toggle>& toggle : members()) {
    if (toggle->isOn) return toggle;
  }
  return {};
}

void ToggleGroup::SetAllOff() {
  for (const Ref<Toggle>& toggle : members()) {
    if (toggle->isOn) toggle->change(false, true);
  }
}

}  // namespace vorn
