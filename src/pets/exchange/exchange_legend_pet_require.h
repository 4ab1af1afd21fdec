#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class EffectScaleClick;
class Image;
class ItemView;
class Text;
class UserPet;

/// One requirement of a legend-pet offer: a fixed pet, or an open choice that the player fills.
class ExchangeLegendPetRequire : public Component {
 public:
  static constexpr int kNoPet = -1;
  static constexpr int kAnyRarity = -1;

  /// The player wants to choose this slot's pet.
  Action<> OnChoose;

  /// Forgets all about the last requirement. One with "branch" is an open choice.
  void OnShow(const JsonMap& data);
  void ChangeInforPetRequire(int petId);
  /// Shows the pieces left once the exchange has taken them. The pet stays, and an open choice keeps to its element
  /// from then on.
  void ShowPaid();

  bool Accepts(const UserPet& pet) const;
  bool CheckEnoughPiece() const { return !ActiveSelf() || isEnough; }
  int GetID() const { return id; }
  int GetPieceRq() const { return quanRequired; }

 private:
  void OnCreate() override;
  void OnShowDefaultNotPet();

  Ref<Node> imgPieceDefault, effEnough;
  Ref<EffectScaleClick> effectImgDefault, effectAvatar;
  Ref<ItemView> itemView;
  Ref<Image> imgBranch;
  Ref<Text> txtPiece;
  FIELDS(imgPieceDefault, effEnough, effectImgDefault, effectAvatar, itemView, imgBranch, txtPiece)

  int id = kNoPet;
  std::string branch;  // empty for any
  int type_random = kAnyRarity;
  int quanRequired = 0;
  bool isEnough = false;
};

}  // namespace vorn
