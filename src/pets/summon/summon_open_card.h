#pragma once

#include "core/json.h"
#include "engine/base/action.h"
#include "engine/scene/component.h"

namespace vorn {

class EffectScaleClick;
class SummonPetGiftItem;
class SummonPetManager;
class UIFader;

/// The overlay that gives the player a pull's cards, turns them over one by one and then offers to pull again.
class SummonOpenCard : public Component {
 public:
  struct ParamPopup {
    /// The banner's.
    int Type = 0;
    int Quantity = 0;
    Action<> ActionReOpen;
    /// The banner's button, of which the pull-again button is a copy. May be absent.
    Ref<Node> BtnSummon;
  };

  void OnShow(const std::vector<JsonMap>& cards, const ParamPopup& param, const Ref<SummonPetManager>& screen);
  void OnHide();
  bool IsRunning() const { return isRunEffect; }
  /// The pull-again button; empty when there is none.
  Ref<EffectScaleClick> ButtonSummon() const { return btnContinueSummon; }
  /// Where the card of a single pull is shown.
  Ref<Node> TransformOneCard() const { return transOneGift; }

  /// When every card has turned. Kept until `OnHide`.
  Action<> OnShowGiftComplete;

 private:
  void dealCards(const std::vector<JsonMap>& cards, int bannerType);
  void copyButton(const ParamPopup& param);
  void countFlip();
  void finishSoon();
  void onShowComplete();

  Ref<Node> transOneGift, transTenGift, transHint;
  Ref<SummonPetGiftItem> sumGiftItem;
  std::vector<Ref<SummonPetGiftItem>> listSumGiftItems;
  Ref<UIFader> uiFaderBtnContainer;
  FIELDS(transOneGift, transTenGift, transHint, sumGiftItem, listSumGiftItems, uiFaderBtnContainer)

  Ref<EffectScaleClick> btnContinueSummon;
  bool isRunEffect = false;
  int totalGift = 0;
  int indexGift = 0;
};

}  // namespace vorn
