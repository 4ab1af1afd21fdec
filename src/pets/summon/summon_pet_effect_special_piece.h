#pragma once

#include <deque>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/render/sprite.h"

namespace vorn {

class FadeGroup;
class Image;
class RarityImage;
class Text;

/// Shows off the rare pets that a summon has brought, one after another.
class SummonPetEffectSpecialPiece : public BasicModule {
 public:
  /// Runs once, when the last one has been closed.
  static inline Action<> OnClose;

  void OnShow(const JsonMap& gift);
  /// Goes on to the next pet, if one waits.
  void OnClickClose();
  /// Hides it and forgets the pets that wait.
  void Dismiss();

 private:
  void showNext();
  void onPetLoaded();
  void showInfoPet();
  void runEntrance();
  void showDetails();
  void OnClickShowSkill(int slot);

  Ref<Node> transLight, transPetContainer;
  Ref<FadeGroup> cgName, cgPet, cgSkills, transGiftContainer;
  Ref<Text> txtName;
  Ref<Image> imgBranch;
  Ref<RarityImage> rarityImage;
  std::vector<Ref<Node>> transSkills;
  std::vector<Ref<Image>> listRawImgSkill;
  std::vector<Sprite> listBranch;
  FIELDS(transLight, transPetContainer, cgName, cgPet, cgSkills, transGiftContainer, txtName, imgBranch, rarityImage,
         transSkills, listRawImgSkill, listBranch)
  OPERATIONS(OnClickClose, OnClickShowSkill)

  std::deque<JsonMap> listGiftQueue;
  bool isRun = false;
  int curIDPet = 0;
  std::string recentAssetNamePet;
};

}  // namespace vorn
