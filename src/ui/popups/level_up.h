#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Animator;
class Text;
class UIFader;

/// Celebrates a new player level, and fetches and gives its gifts. It closes on a tap, or by itself.
class LevelUp : public Component, public PointerHandler {
 public:
  /// Runs once, when the popup closes.
  static inline Action<> OnClose;
  static void DisposeEvent() { OnClose.Clear(); }

  void ShowLevelUp(int level);
  void OnCloseLevelUp();
  void OnPointerDown(const PointerEvent& event) override;

 private:
  void OnGetGiftComplete(const std::string& text);
  Routine celebrate();
  void showGifts(const JsonMap& gifts);
  void slideGiftsIn();

  Ref<Animator> effectWings, effectKhung;
  Ref<Node> transTitle, transGiftFeature, transGiftContainer;
  Ref<Text> txtLevel;
  Ref<UIFader> faderLevel, canvasFaderGiftFeature;
  FIELDS(effectWings, effectKhung, transTitle, transGiftFeature, transGiftContainer, txtLevel, faderLevel,
         canvasFaderGiftFeature)

  bool canClose = false;
};

}  // namespace vorn
