#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class Canvas;
class SmartFoxBasic;

/// Base of every screen and popup. It keeps a stack of what the back key should do next.
class BasicModule : public Component {
 public:
  /// Puts the action on top of this screen's stack, and the screen on top of the back stack.
  virtual void AddActionBack(const Action<>& action);
  /// The screen stays on the back stack.
  void removeActionBack(const Action<>& action);
  /// Takes the top action off the stack and runs it.
  void ActionBackButton() { checkAction(); }
  /// Forgets every back action and leaves the back stack.
  void RemoveBasicModule() { removeModule(); }

  /// Its order decides which open screen gets the back key. The canvas on the screen's own node, unless one is bound.
  Ref<Canvas> GetBasicCanvas() const;
  /// The realtime connection whose answers fill a lobby; none for a screen without one.
  virtual Ref<SmartFoxBasic> GetSmartFoxBasic() const { return nullptr; }

 protected:
  void OnDestroy() override { removeModule(); }
  void checkAction();
  void removeModule();

  Ref<Canvas> BasicCanvas;
  OPTIONAL_FIELDS(BasicCanvas)

 private:
  std::vector<Action<>> listAction;
};

}  // namespace vorn
