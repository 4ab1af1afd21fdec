#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class ScrollView;
class Text;

/// The three gifts for a player's first purchases, a tier to a tab. It only shows them: the router claims a tier as
/// soon as it is reached. It is hidden, not destroyed, and has no back action.
class FirstPaymentManager : public Component {
 public:
  enum Package { Package_1, Package_2, Package_3 };
  /// A tier's art.
  struct ResourcePackage {
    int package = Package_1;
    Sprite sprImagePet, sprImage1, sprImage2;
    FIELDS(package, sprImagePet, sprImage1, sprImage2)
  };

  static constexpr const char* keyPackage20k = "0";
  static constexpr const char* keyPackage50k = "500";
  static constexpr const char* keyPackage100k = "1000";

  /// Without data it asks for it.
  void Init(const JsonMap& data);
  void UpdateDataInit(const JsonMap& data);
  void ShowEvent();
  void OnClickToggle20k() { showTab(1); }
  void OnClickToggle50k() { showTab(2); }
  void OnClickToggle100k() { showTab(3); }
  void OnGotoPayment();
  void CallCloseFirstPayment();

  /// 1 to 3, or -1 when none.
  int CurrentTab() const { return currentTab; }

 private:
  void OnCreate() override;
  void onInfo(const std::string& result);
  void showTab(int tab);
  void SetImageByPackage(int package, const JsonMap& gift);
  void showPet(int petId, const JsonMap& pieces, const JsonMap& rest);
  void createPet(int petId, const std::string& bundleName, const JsonMap& pieces, const JsonMap& rest);
  void layOutBesidePet(const JsonMap& rest);
  void onClickClose();
  bool isReceived(const std::string& tier) const;

  Ref<Button> btn20k, btn50k, btn100k, btnPayment, btnClose;
  Ref<Node> effBtn20k, effBtn50k, effBtn100k, transEffect;
  Ref<Text> txtRecharge;
  Ref<Image> imgPet;
  Ref<Node> transPetContainer, transGiftPet, transGiftCon, transGiftCon2;
  std::vector<ResourcePackage> resourceGift;
  FIELDS(btn20k, btn50k, btn100k, btnPayment, btnClose, effBtn20k, effBtn50k, effBtn100k, transEffect, txtRecharge,
         imgPet, transPetContainer, transGiftPet, transGiftCon, transGiftCon2, resourceGift)

  JsonMap dataProgress, dataGift;
  ClampedInt curPayment{};
  int currentTab = -1;
  Action<> callbackAfterLoadPet;
  std::string recentAssetNamePet;
  int wantedPet = 0;
};

}  // namespace vorn
