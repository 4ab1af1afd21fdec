#pragma once

#include <string>
#include <vector>

#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class UserPet;

/// The panel in which the swap and the super-pet exchange let the player pick a pet, with a filter by element.
class ExchangePetSelect : public Component {
 public:
  /// Gets the chosen pet's id. The panel stays open until the receiver hides it.
  Action<int> OnSelectPet;

  void OnShow(std::vector<Shared<UserPet>> listPet, bool markWhenEmpty);

 private:
  void showListPet(const std::string& branch);
  void addItem(const UserPet& pet);
  void onClickBranchFilter();
  void hideBranchChooser() { transSelectBranch->SetActive(false); }
  /// The number of an `Enums::PetBranch`.
  void onClickBranch(int branch);
  void onClosePetSelectView() { SetActive(false); }

  Ref<Node> transContainerIconPet, transPetEmpty, transSelectBranch;
  Ref<Image> imgBranchFilter;
  Sprite iconAllBranches;
  FIELDS(transContainerIconPet, transPetEmpty, transSelectBranch, imgBranchFilter, iconAllBranches)
  OPERATIONS(onClickBranchFilter, hideBranchChooser, onClickBranch, onClosePetSelectView)

  std::vector<Shared<UserPet>> listPetUser;
  bool marksEmptyList = false;
};

}  // namespace vorn
