#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "pets/awaken/awaken_readiness.h"
#include "pets/house/pet_data.h"

namespace vorn {

class EffectScale;
class PetItemAwaken;

/// The awakening screen's panel in which the player chooses the pet whose pieces fill one requirement.
class SelectMultiPetManager : public Component {
 public:
  struct Candidates {
    std::vector<PetData> qualifying, others;
  };

  /// `chosenId` is 0 while the slot is empty.
  void ShowListPiece(const Candidates& candidates, int chosenId, const MaterialNeed& asked);
  void CallClose();

  /// Gets the chosen pet, or 0 when the choice has been taken back.
  Action<int> OnSelectPet;
  /// Gets the pet that the player wants to awaken first.
  Action<int> OnGoToAwaken;
  /// At every opening, and at every closing.
  Action<> OnComplete, OnHide;

 private:
  Ref<PetItemAwaken> addTile(const PetData& pet, const Ref<Node>& container);
  void offerShortcut(const Ref<PetItemAwaken>& tile);
  void onSelectPetItemCallBack(int id);
  void gotoAwaken(int id);
  void OnClickClose();
  void OnClickConfirm() { OnClickClose(); }

  Ref<EffectScale> transMainUIHub;
  Ref<Node> transContainer, transContainerPetIneligible, transNotHavePetSelect;
  FIELDS(transMainUIHub, transContainer, transContainerPetIneligible, transNotHavePetSelect)
  OPERATIONS(OnClickClose, OnClickConfirm)

  std::vector<Ref<PetItemAwaken>> listItem;
  MaterialNeed need;
  int selectedId = 0;
};

}  // namespace vorn
