#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"
#include "home/data_gate.h"

namespace vorn {

class EffectScaleClick;
class Image;
class NumberImage;
class Text;
class TimerController;

/// The card of one mode in a gate popup: open, locked until a level, or counting down to its opening.
class HomeGateItem : public Component {
 public:
  virtual void InitData(const DataGate& gate);
  void OnClick_Editor() { currentActionGo(); }

  std::string Module;

 protected:
  enum class State { Locked, Closed, Open };

  virtual void showGUI(bool isOpen);
  /// Runs when the countdown ends, with the gate's time taken out.
  virtual void onOpened(const DataGate& gate) { InitData(gate); }
  /// Shows what every kind of card has: the title, what keeps the mode shut, and an arena's rank.
  State showState(const DataGate& gate);

  Ref<EffectScaleClick> btnGo;
  Ref<Image> imageBg;
  Ref<Node> goRank;
  Action<> currentActionGo;

 private:
  void OnDisable() override { currentActionGo.Clear(); }
  void showCountdown(const DataGate& gate);
  void showRank(int elo);

  Ref<Text> txtTitle, txtRequire;
  Ref<Node> imageMaskClose, transformRerequire;
  Ref<Image> imageIcon;
  Ref<NumberImage> numberImagePoint;
  std::vector<Sprite> sprites;
  FIELDS(Module, txtTitle, txtRequire, imageBg, imageMaskClose, transformRerequire, sprites, goRank, imageIcon,
         numberImagePoint)
  OPTIONAL_FIELDS(btnGo)
  OPERATIONS(OnClick_Editor)

  Ref<TimerController> timerController;
};

/// An arena's card, which is a button as a whole.
class HomeArenaGateItem : public HomeGateItem, public PointerHandler {
 public:
  void InitData(const DataGate& gate) override;
  void OnPointerClick(const PointerEvent& event) override { currentActionGo(); }

 private:
  void showGUI(bool isOpen) override;
  void onOpened(const DataGate& gate) override;
  void showNotify(bool isNotify);

  Ref<Node> transNotify;
  OPTIONAL_FIELDS(transNotify)
};

/// A card of the mystery land, which can be entered even while it counts down.
class HomeGateMysteryLandItem : public HomeGateItem {
 public:
  void InitData(const DataGate& gate) override;
};

}  // namespace vorn
