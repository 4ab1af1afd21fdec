#pragma once

#include "engine/ui/button.h"

namespace vorn {

class ToggleGroup;

/// A check box or a tab. It belongs to the group that it is given, or else to the nearest one above it.
class Toggle : public Pressable {
 public:
  /// Fires at once on every change, by the player or by code.
  Action<bool> OnValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on) { set(on, true); }
  void SetIsOnWithoutNotify(bool on) { set(on, false); }

  Ref<ToggleGroup> Group() const;
  void SetGroup(const Ref<ToggleGroup>& group);
  /// Also while it is the tab shown of a group that keeps one on: switching to it again does nothing.
  std::string_view WhyTapInert() const override;

 protected:
  void OnCreate() override;

 private:
  friend class ToggleGroup;

  void onClicked() override { SetIsOn(!isOn); }
  /// Whether it is on in a group that keeps one on, so that it cannot be switched off.
  bool keptOn() const;
  void set(bool on, bool notify);
  void change(bool on, bool notify);
  void showState();

  bool isOn = false;
  bool grouped = true;  // false keeps a check box out of a group above it
  std::vector<Ref<Node>> shownWhenOn;
  std::vector<Ref<Node>> shownWhenOff;
  Ref<ToggleGroup> toggleGroup;
  FIELDS(isOn, grouped, shownWhenOn, shownWhenOff)
  OPTIONAL_FIELDS(toggleGroup)
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  /// The toggle that is on, if any.
  Ref<Toggle> Selected() const;
  void SetAllOff();
  void SetAllowSwitchOff(bool allow) { allowSwitchOff = allow; }

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> members() const;

  bool allowSwitchOff = false;
  std::vector<Ref<Toggle>> joined;
  FIELDS(allowSwitchOff)
};

}  // namespace vorn
