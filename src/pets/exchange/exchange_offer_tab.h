#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class ExchangePetStage;
class Text;

/// What the super and the legend exchange share: offers to leaf through, each with a pet on a stage and a price.
class ExchangeOfferTab : public Component {
 protected:
  void OnCreate() override;
  /// Shows the tab without an offer.
  void reopen();
  void setOffers(const JsonList& offers);
  bool isOffered(int id) const;
  void onSelectPetAction(int id);
  /// The "request" list of the offer that is shown.
  std::vector<JsonMap> requirements() const;
  void showPieceQuantity();
  /// Gives the player an accepted exchange's reward.
  void celebrate(const JsonMap& answer, const std::string& module);

  virtual void showRequiredItems() = 0;
  virtual int cost() const = 0;
  virtual bool canPay() const = 0;
  virtual void sendExchange() = 0;

  Ref<Button> btnExchange, btnNext, btnPre;
  Ref<Text> txtCost, txtPiece;
  Ref<Node> imgPiece, transEffect;
  Ref<ExchangePetStage> transPet;
  FIELDS(btnExchange, btnNext, btnPre, txtCost, txtPiece, imgPiece, transEffect, transPet)

  std::vector<JsonMap> listData;
  std::vector<int> listIDPet;
  int petId = 0;

 private:
  void showNeighbour(int direction);
  void onClickExchange();
};

}  // namespace vorn
