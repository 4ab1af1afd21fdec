#pragma once

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

/// An operation that a template's `click` attribute has bound.
struct BoundOperation {
  Ref<Component> target;
  std::string name;
  std::string argument;
  OPTIONAL_FIELDS(target, name, argument)

  void Invoke() const;
};

/// What buttons and toggles share. It takes the taps on its node's graphic and on those below it, darkens them while
/// pressed and greys them while it is not interactable.
class Pressable : public Component, public PointerHandler, public InertTaps {
 public:
  bool Interactable() const { return interactable; }
  /// While it is not interactable: it looks greyed, to say that it cannot be used now.
  std::string_view WhyTapInert() const override;
  /// A backdrop looks the same whatever happens to it, such as a see-through area that takes taps.
  bool IsBackdrop() const { return !feedback; }
  void SetInteractable(bool isInteractable) { interactable = isInteractable; }
  void AddBoundOperation(BoundOperation operation) { boundOperations.push_back(std::move(operation)); }

  void OnPointerDown(const PointerEvent& event) override { pressed = true; }
  void OnPointerUp(const PointerEvent& event) override { pressed = false; }
  void OnPointerClick(const PointerEvent& event) override;
  void AdjustDrawing(DrawState& state) override;

 protected:
  void OnDisable() override { pressed = false; }
  virtual void onClicked() = 0;

 private:
  bool interactable = true;
  bool feedback = true;  // false for a backdrop, which must look the same whatever happens to it
  bool pressed = false;
  std::vector<BoundOperation> boundOperations;
  FIELDS(interactable, feedback, boundOperations)
};

class Button : public Pressable {
 public:
  Action<> OnClick;

 private:
  void onClicked() override { OnClick(); }
};

}  // namespace vorn
