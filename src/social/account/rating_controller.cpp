/*
 * Shows the rating popup, keeps the number of chosen stars and sends it to the server. InitData
 * starts from no stars, and each selection passes through showStar, which keeps the pictures and
 * the send button in step with the count. Only an answer with code 1 thanks the player and closes
 * the popup; after any other it stays open.
 */
#include "social/account/rating_controller.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(RatingController)

namespace {

constexpr int kMostStars = 5;

}  // namespace

void RatingController::OnCreate() {
  btnSend->OnClick += Bind(this, &RatingController::onSend);
  btnLater->OnClick += Bind(this, &RatingController::onLater);
  btnClose->OnClick += Bind(this, &RatingController::HideRating_Editor);
}

void RatingController::InitData() {
  showStar(0);
  GameUtilities::SaveDataPref("next_show_rating", std::to_string(GameStatic::SERVER_TIME + kQuietSeconds), false);
  SetActive(true);
}

void RatingController::showStar(int stars) {
  currentStar = stars;
  for (int i = 0; i < static_cast<int>(imageRate.size()); ++i) {
    // With 3 stars, pictures 0 to 2 get "star_2" and the rest "star_1".
    imageRate[i]->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, i < stars ? "star_2" : "star_1"));
  }
  // Exactly one of the two is visible: btnSend from one star up, btnSend_1 at none, so zero stars
  // can't be sent by tapping.
  btnSend->SetActive(stars >= 1);
  btnSend_1->SetActive(stars < 1);
}

void RatingController::onSend() {
  if (currentStar < 1 || currentStar > kMostStars) return;
  ServiceHelper::Instance().Waited().OnRating(Bind(this, &RatingController::onRatingComplete), currentStar);
}

void RatingController::onRatingComplete(const std::string& result) {
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  PopupController::Instance().ShowAlertBubble(Localised("rating_complete"));
  if (currentStar == kMostStars) VornSDKController::Instance().GetReviewModule();
  HideRating();
}

void RatingController::onLater() {
  PlayButtonSound();
  HideRating();
}

void RatingController::HideRating() { SetActive(false); }

}  // namespace vorn
