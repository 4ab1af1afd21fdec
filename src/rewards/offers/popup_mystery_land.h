#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/render/sprite.h"

namespace vorn {

class EffectScaleClick;
class Image;
class Skeleton;
class Text;
class TimerController;
struct DataGate;

/// A gated mode of mystery land: open, locked below a level, or opening after a countdown.
class PopupMysteryLandItem : public Component {
 public:
  /// `dataGate_Data` is the home's own record of the gate: the end of a countdown takes its "time" away.
  void InitData(const JsonMap& dataGate_Data, const Action<>& dataGate_OnClickGo);

  /// The mode's key, set in the template.
  std::string Module;
  bool IsTappable() const;
  bool IsOpen() const;

 private:
  void onOpened();

  Ref<EffectScaleClick> actionClick;
  Ref<Node> transRequired;
  Ref<Image> imgRequired;
  std::vector<Sprite> sprRequired;
  Ref<Text> txtRequired;
  Ref<Skeleton> skeleGraphic;
  FIELDS(Module, actionClick, transRequired, imgRequired, sprRequired, txtRequired, skeleGraphic)

  Ref<TimerController> timerController;
  JsonMap data;
  Action<> go;
};

/// The home's gated modes, each with what it waits for.
class PopupMysteryLand : public BasicModule {
 public:
  void InitDataMysteryLand(const std::vector<DataGate>& listModule);
  void OnClickBack();
  void OnClose_Editor();

  Ref<PopupMysteryLandItem> Row(const std::string& module) const;

 private:
  std::vector<Ref<PopupMysteryLandItem>> mysteryLandItems;
  FIELDS(mysteryLandItems)
  OPERATIONS(OnClose_Editor)
};

}  // namespace vorn
