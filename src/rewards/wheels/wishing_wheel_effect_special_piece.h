#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Image;
class PetController;
class RarityImage;
class Text;

/// Shows a rare pet whose pieces a wishing wheel has just given, enough to make it whole: its animated model, name,
/// rarity, element and skills, and the gift. Several of one spin wait their turn.
class WishingWheelEffectSpecialPiece : public BasicModule {
 public:
  /// When the last one has been shown and closed.
  Action<> OnCloseAction;

  /// Shows the gift, or queues it behind the one on show.
  void OnShow(const JsonMap& dataGift);
  /// The next queued gift, or closes.
  void OnClickClose();
  /// 0 to 3.
  void OnClickShowSkill(int skillSlot);
  /// Forgets what is queued or on show, as the window opens again.
  void Reset();
  int CurrentPet() const { return curIDPet; }
  size_t Waiting() const { return listGiftQueue.size(); }

  static constexpr int NUM_SKILL_NORMAL = 2;

 private:
  void OnCreate() override;
  void showEffect(const JsonMap& dataGift);
  void createPet(const std::string& bundleName);
  void showSkills();
  void RunEffect();

  Ref<Node> transLight, transPetContainer, transGiftContainer;
  Ref<Text> txtName;
  Ref<Image> imgBranch;
  Ref<RarityImage> rarityImage;
  std::vector<Ref<Image>> listRawImgSkill;
  std::vector<Sprite> listBranch;
  FIELDS(transLight, transPetContainer, transGiftContainer, txtName, imgBranch, rarityImage, listRawImgSkill,
         listBranch)

  std::deque<JsonMap> listGiftQueue;
  bool isRun = false;
  int curIDPet = 0;
  std::string recentAssetNamePet;
  Action<> callbackAfterLoadPet;
  Ref<PetController> petController;
  Ref<Node> transBoxName;
  std::vector<Ref<Node>> transSkills;
};

}  // namespace vorn
