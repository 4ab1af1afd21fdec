#pragma once

#include "rewards/video_offer_popup.h"

namespace vorn {

class Text;

struct ParamAdsExplore {
  int FactorMutiply = 1;
  Action<> CbNoAds;
  Action<> CbAdsComplete;
};

/// Offers to multiply the campaign's explore income for a video.
class PopupAdsExploreMultiply : public VideoOfferPopup {
 public:
  using ParamAlert = ParamAdsExplore;

  PopupAdsExploreMultiply() : VideoOfferPopup(VideoScreen::AdsExploreMultiply, "more_gift_explore") {}
  void ShowPopup(const ParamAlert& options, int order);

 private:
  Ref<Text> txtTitle, txtBtnAds;
  FIELDS(txtTitle, txtBtnAds)
};

}  // namespace vorn
