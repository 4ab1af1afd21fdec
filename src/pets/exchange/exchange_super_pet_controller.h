#pragma once

#include "pets/exchange/exchange_offer_tab.h"

namespace vorn {

class ExchangePetSelect;

/// One required pet of a super-pet offer.
class ExchangeSuperPetRequired : public Component {
 public:
  void OnShow(const JsonMap& data);
  bool CheckEnoughPiece() const { return !ActiveSelf() || isEnough; }

 private:
  Ref<Node> transPetContainer, transEffEnough;
  Ref<Text> txtPiece;
  FIELDS(transPetContainer, transEffEnough, txtPiece)

  bool isEnough = false;
};

/// The tab that turns elixir and pieces of a fixed set of pets into pieces of a super pet.
class ExchangeSuperPetController : public ExchangeOfferTab {
 public:
  /// Runs after every exchange.
  static inline Action<> OnUpdateExchangeComplete;

  void OnShow(const Ref<ExchangePetSelect>& panel);
  void OnHide() { SetActive(false); }

 private:
  void OnCreate() override;
  void onClickSelect();
  void showRequiredItems() override;
  int cost() const override { return costExchange; }
  bool canPay() const override;
  void sendExchange() override;
  void onExchangeSuperComplete(const JsonMap& answer);

  Ref<Button> btnPet;
  std::vector<Ref<ExchangeSuperPetRequired>> listRequiredItems;
  FIELDS(btnPet, listRequiredItems)

  Ref<ExchangePetSelect> selectPet;
  int costExchange = 0;
};

}  // namespace vorn
