#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "net/http/service_helper.h"
#include "rewards/offers/paid_package.h"

namespace vorn {

class BackComponent;
class Button;
class Image;
class MainGameController;
class Text;
class TimerController;

/// What tells the two paid hero packages apart.
struct HeroPackageKind {
  static const HeroPackageKind LethalHeroes, SuperHeroes;

  void (ServiceHelper::*claim)(const ServiceHelper::Answer&);
  /// The claimed gift's module name.
  const char* module;
  /// "iap_bought"'s "type" and the text of the package's name.
  const char* type;
  const char* nameKey;
  /// Whether the claim's "pet" records replace the owned pets.
  bool replacesPets;
  /// The shared back bar in place of a close button.
  bool hasBackBar;
  /// The package picture loads on the central controller, so that it arrives while the screen is hidden.
  bool loadsOnRouter;
  void (MainGameController::*discard)();
};

/// A timed store package that features one pet or guardian: its rewards, price, VIP points and time left. Bought once,
/// and then claimed; a package bought but not claimed is claimed as soon as the screen is filled.
class HeroPackageController : public BasicModule {
 public:
  /// The featured creature before the first answer: a pet id, or 1000000 and a guardian id.
  static constexpr int kDefaultPet = 3054;
  static constexpr int kGuardianBase = 1000000;

  /// Fills the screen from the parsed answer; shown only with `isShow`.
  void Init(const JsonMap& dataInit, bool isShow);
  void OnShow();
  void OnBuyHandle();
  void onClickClose();

  Enums::StatusReceive Status() const { return status; }
  bool IsGettingGift() const { return isGetGift; }
  int FeaturedCreature() const { return ID_PET; }

 protected:
  /// A subclass tells its kind and its two one-shot hooks.
  HeroPackageController(const HeroPackageKind& ownKind, Action<>& completeHook, Action<>& closeHook)
      : kindOf(&ownKind), onCompleteHook(&completeHook), onCloseHook(&closeHook) {}
  virtual void markLoadComplete() {}
  const HeroPackageKind& kind() const { return *kindOf; }
  Action<>& onComplete() { return *onCompleteHook; }
  Action<>& onClose() { return *onCloseHook; }

 private:
  void OnCreate() override;
  void showCreature();
  void enterForeground();
  void showButtons();
  void startCountdown(int seconds);
  void onTimeEnd();
  void showPicture(const Sprite& picture);
  void onBought();
  void claim();
  void onClaim(const std::string& result);
  void replaceOwnedPets(const JsonList& records);

  Ref<Button> btnBuy, btnClose;
  Ref<Text> txtCost, txtName, txtVipPoint, txtTimeEvent;
  Ref<Image> imgBranch, imgBgEvent, imgBgDefault;
  Ref<Node> transGiftContainer;
  FIELDS(btnBuy, txtCost, txtName, txtVipPoint, txtTimeEvent, imgBranch, imgBgEvent, imgBgDefault, transGiftContainer)
  OPTIONAL_FIELDS(btnClose)

  const HeroPackageKind* kindOf;
  Action<>* onCompleteHook;
  Action<>* onCloseHook;
  Ref<BackComponent> backComponent;
  Ref<TimerController> timerControllerEndEvent;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  PaidPackage package;
  std::string idPurchase;
  ClampedInt vipPoint{};
  int popupTime = 0;
  int ID_PET = kDefaultPet;
  bool isAvailableToPurchase = false;
  bool isGetGift = false;
  /// Shown to the player, and not closed since.
  bool isInFront = false;
};

}  // namespace vorn
