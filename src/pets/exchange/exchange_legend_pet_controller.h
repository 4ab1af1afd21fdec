#pragma once

#include "pets/exchange/exchange_offer_tab.h"

namespace vorn {

class ExchangeLegendPetRequire;
class ScrollerLegendPet;

/// The tab that turns legend stones and pieces of several pets, some of the player's choosing, into pieces of a legend
/// pet.
class ExchangeLegendPetController : public ExchangeOfferTab {
 public:
  /// The offer to show first; 0 for none. It is kept until a list with that offer arrives.
  static inline int IDPetLegendPrior = 0;

  void OnShow();
  void OnHide();
  /// Lets the player choose the slot's pet.
  void ShowPanelSelectPet(const Ref<ExchangeLegendPetRequire>& slot);
  void OnSelectPetFromPanelSelect(int idPet);

 private:
  void OnCreate() override;
  void takeConfigSetData(const JsonMap& answer);
  void showRequiredItems() override;
  int cost() const override { return legend_stone; }
  bool canPay() const override;
  void sendExchange() override;
  void onExchangeLegendComplete(const JsonMap& answer);
  /// Six ids in slot order, with 0 for a slot that is not in use.
  std::vector<int> selectedIds() const;

  std::vector<Ref<ExchangeLegendPetRequire>> listRequiredItems;
  Ref<Node> goPanelSelectPetRequire;
  Ref<Button> btnClosePanelSelect;
  Ref<ScrollerLegendPet> scrollLegendPet;
  FIELDS(listRequiredItems, goPanelSelectPetRequire, btnClosePanelSelect, scrollLegendPet)

  int legend_stone = 0;
  Ref<ExchangeLegendPetRequire> exchangePetRequireAtPosChange;
};

}  // namespace vorn
