#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "pets/awaken/awaken_readiness.h"
#include "pets/awaken/select_multi_pet_manager.h"

namespace vorn {

class AwakenPetManager;
class Image;
class StarSprite;
class Text;

/// One slot of an awakening's price: the pet's own pieces, or those of another pet that the player chooses.
class AwakenPetRequired : public Component {
 public:
  void InitMainPet(const UserPet& pet, int piecesNeeded);
  void InitInfo(const JsonMap& entry, const Shared<PetModel>& awakenedPet);

  bool IsSelected() const { return selectedId != 0; }
  int GetPetSelected() const { return selectedId; }
  void ClearPetSelected() { selectedId = 0; }
  /// A pet is chosen, and it still has the pieces.
  bool IsEnough() const;
  void ShowNotify(bool on) { transNotify->SetActive(on); }
  /// Lights the dot of an empty slot that the player could fill.
  void checkNofifyPetRequired();

 private:
  void OnCreate() override;
  void OnClickSelectPet();
  std::vector<int> chosenElsewhere() const;
  SelectMultiPetManager::Candidates GetListPetByRequired() const;
  void SelectPetComplete(int id);

  void showKind(int type, bool showsElement);
  void showPet(const UserPet& pet, int piecesNeeded);
  void updateImagePetDefault();
  void showCount(int pieces, int needed);
  Routine setImage(int petId, int rarity);
  Routine loadFrame(int rarity);

  Ref<AwakenPetManager> AwakenManager;
  Ref<Image> imgPetFrame, imgPetDefault, imgBrand, imgPiece;
  Ref<Node> imgPlus, transNotify;
  Ref<Text> txtQuantity;
  Ref<StarSprite> goStar;
  Sprite resoucePetDefault, emptyFrame;
  FIELDS(imgPetFrame, imgPetDefault, imgBrand, imgPiece, imgPlus, transNotify, txtQuantity, goStar, resoucePetDefault,
         emptyFrame)

  Shared<PetModel> awakened;
  MaterialNeed need;
  int selectedId = 0;
};

}  // namespace vorn
