/*
 * Declares the popup that offers to double a gift, and the options its callers fill in: the gift,
 * the sorting order and one callback for each choice.
 */
#pragma once

#include "core/json.h"
#include "rewards/video_offer_popup.h"

namespace vorn {

struct ParamAdsX2Gift {
  int SortingOrder = 500;
  JsonMap DataGift;
  Action<> CbNoAds;
  Action<> CbAdsComplete;
};

/// Offers to double a gift for a video.
class PopupAdsX2Gift : public VideoOfferPopup {
 public:
  using ParamAlert = ParamAdsX2Gift;

  PopupAdsX2Gift() : VideoOfferPopup(VideoScreen::AdsX2Gift, "more_gift_daily_quest") {}
  void ShowPopup(const ParamAlert& options);

 private:
  Ref<Node> transGiftContainer;
  FIELDS(transGiftContainer)
};

}  // namespace vorn
