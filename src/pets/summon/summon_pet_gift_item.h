#pragma once

#include "core/json.h"
#include "engine/base/action.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class EffectScaleClick;
class Image;
class RarityImage;
class Text;
class UIFader;
struct SummonedPieces;

/// One card of a summon: it flies in face down and then turns over.
class SummonPetGiftItem : public Component {
 public:
  // Shared by all cards, and pointed at the overlay of the latest reveal.
  static inline Action<> OnEffectEnd;
  static inline Action<const JsonMap&> OnShowSpecialPiece;

  /// Shows the card, and deals it after the delay.
  void AddGift(const JsonMap& gift, float delay, int bannerType);
  /// Turns it over after the delay.
  void RunEffect(float delay) { StartRoutine(flip(delay)); }

 private:
  void OnCreate() override;
  void showFace(const SummonedPieces& pieces);
  void deal(float delay);
  Routine flip(float delay);
  void onFlipped();
  void onClickCard();

  Ref<Image> imgBehindBg, imgPet, imgPetFrame, imgBranch;
  Ref<UIFader> uiFader;
  Ref<RarityImage> rarity;
  Ref<Text> txtName, txtQuantity;
  Ref<Node> transGiftContainer, transEffOpen, transEff;
  std::vector<Sprite> ArrSprResources;
  Ref<EffectScaleClick> btnMainClick;
  FIELDS(imgBehindBg, imgPet, imgPetFrame, imgBranch, uiFader, rarity, txtName, txtQuantity, transGiftContainer,
         transEffOpen, transEff, ArrSprResources, btnMainClick)

  JsonMap dataGift;
  int typeCurSummon = 0;
};

}  // namespace vorn
