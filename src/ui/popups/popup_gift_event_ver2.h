#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Animator;
class Button;
class Canvas;
class Text;
class UIFader;

/// One place in the row of the chest's gifts.
class PopupGiftEventVer2Item : public Component {
 public:
  /// Lays out the entry, which the popup has added with the rest of its gift, unseen.
  void PrepareGift(const JsonMap& entry);
  /// Reveals it.
  void AddGift();
  /// Shows the slot empty.
  void ActiveItem();

 private:
  Ref<UIFader> uiFader;  // its node holds the card
  Ref<Node> transEff;
  FIELDS(uiFader, transEff)

  JsonMap currentGift;
};

/// Gives the player a gift from a chest, which glows, opens and lets the items out one by one.
class PopupGiftEventVer2 : public Component {
 public:
  /// Items for which there is no slot are given without being shown.
  void ShowGift(const std::string& title, const JsonMap& gifts, const Action<>& onClose, int order,
                const std::string& module);
  /// Also runs the close action.
  void HidePopupGiftEvent();

 private:
  void OnCreate() override;
  void hideAllGiftResetItem();
  void onPrepareGiftReset(const JsonMap& gifts, const std::string& module);
  Routine openChest();

  Ref<Canvas> canvasMain;
  Ref<Text> txtTitle;
  Ref<Animator> skeletonReward;
  std::vector<Ref<PopupGiftEventVer2Item>> listItems;
  Ref<Button> btnConfirm;
  FIELDS(canvasMain, txtTitle, skeletonReward, listItems, btnConfirm)

  Action<> callBackFunc;
  size_t filledSlots = 0;
  size_t indexGift = 0;  // the next slot to reveal
};

}  // namespace vorn
