#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Button;
class Canvas;

/// The back and help buttons in a screen's top-left corner. A screen gets its own from
/// `GameUtilities::CreateBackComponent`.
class BackComponent : public Component {
 public:
  /// Without a help action there is no help button.
  void InitData(Action<> back, Action<> help, int canvasOrder);

 private:
  void onBack();
  void onHelp();

  Ref<Button> btnBack, btnHelp;
  Ref<Canvas> canvas;
  FIELDS(btnBack, btnHelp, canvas)
  OPERATIONS(onBack, onHelp)

  Action<> actionBack, actionHelp;
};

}  // namespace vorn
