#pragma once

#include "core/json.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace vorn {

class EffectScaleClick;
class Text;

/// One of the player's own lands in the land war's list: its name, the mark of the land on display, and a tap.
class LandWarLandItem : public Component {
 public:
  /// Every item's tap, with its land's id.
  static inline Action<int> onSelectLand;

  /// Shows the item for a land summary.
  void InitData(const JsonMap& data);
  void SetSelected(bool isSelect);
  int GetId() const { return idLand.Value(); }

 private:
  void OnCreate() override;

  Ref<Text> txtName;
  Ref<Node> effectSelect;
  Ref<EffectScaleClick> btnSelect;
  ClampedInt idLand{};
  FIELDS(txtName, effectSelect, btnSelect)
  OPTIONAL_FIELDS(idLand)
};

/// The text that types three dots over and over while a land is searched for.
class LandWarTextFindLand : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
  void typeDots();

  Ref<Text> text;
  Tween tween;
};

}  // namespace vorn
