#pragma once

#include <string>

#include "boot/video_hooks.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class RarityImage;
class Text;
class TimerController;

/// One offer of the home screen's carousel. It claims for itself, whichever banner is in view by the time of the
/// answer.
class EventBannerItem : public Component {
 public:
  static constexpr int kNoRefresh = -1;
  static inline auto& OnWatchComplete = VideoHooks::Rewarded(VideoScreen::EventBanner);
  static inline auto& OnCloseVideoComplete = VideoHooks::Closed(VideoScreen::EventBanner);

  void InitData(const JsonMap& record);
  /// Whether the load of its picture has ended, with or without one.
  bool CheckLoadImageComplete() const { return pictureLoadEnded; }

  std::string TypeEvent;
  /// "free", "gem", "gold", "ads", "purchase" or "open".
  std::string TypeBuy;
  ClampedInt Price;
  std::string PricePackage;
  bool IsBought = false;
  bool IsBuyPurchaseComplete = false;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  /// Seconds until the offer refreshes.
  int Time = kNoRefresh;
  /// Whether a refresh that is due already asks for the banners again; see `AskWhenDue`.
  bool AsksWhenDue = true;

  /// What the claim button does for this banner.
  Action<> OnClickClaim;
  Action<> BuyPurchaseComplete, OnLoadImageComplete;
  /// Asks the carousel to fetch its list again.
  Action<> OnCallApiInfo;

 private:
  void OnEnable() override;
  void OnDestroy() override;
  void loadPicture();
  void initTimer(int seconds);
  void checkTypeBanner(int idPet);
  Action<> getEventForButtonOpen();
  void initPackagePayment();

  void callClaimEventBanner();
  void claimEventBannerComplete(const JsonMap& data);
  void claimByAds();
  void onShowGift();
  void claimbyPackage();
  void onVornIAPComplete(const std::string& result);
  void reportPurchase() const;

  Ref<Image> imgBg, imgBranch;
  Ref<Node> giftContainer, goIconSpecial;
  Ref<RarityImage> rarity;
  Ref<Text> txtNamePet, txtEventOpen1, txtEventOpen2;
  FIELDS(imgBg, imgBranch, giftContainer, goIconSpecial, rarity, txtNamePet, txtEventOpen1, txtEventOpen2)

  Ref<TimerController> timerController;
  std::string pictureName;
  std::string idPurchase;
  bool pictureLoadEnded = false;
  bool haveReward = false;
};

}  // namespace vorn
