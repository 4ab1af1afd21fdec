#pragma once

#include <vector>

#include "app/basic_module.h"
#include "engine/base/shared.h"

namespace vorn {

class BagSelectGiftItem;
class Button;
struct PetModel;

/// The panel in which choose pieces are given a pet to become.
class BagItemChoosePet : public BasicModule {
 public:
  /// Gets the chosen pet's id; the panel then closes.
  Action<int> OnSelectPet;
  /// Hooks for the caller, which run after every showing and on every closing.
  Action<> OnComplete, OnHide;

  void ShowListPiece(std::vector<Shared<PetModel>> models);
  void OnClickClose();
  void CallClose();

 private:
  void OnCreate() override;
  void OnDisable() override;
  void onSelectHandle(int id);
  void clearAllOldItem();

  Ref<Node> transContainer, transMainUIHub, transHavePetSelect, transNotHavePetSelect;
  Ref<Button> btnClose;
  FIELDS(transContainer, transMainUIHub, transHavePetSelect, transNotHavePetSelect, btnClose)

  std::vector<Ref<BagSelectGiftItem>> listItems;
  std::vector<int> listPetSelected;
};

}  // namespace vorn
