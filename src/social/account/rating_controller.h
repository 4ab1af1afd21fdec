#pragma once

#include <vector>

#include "app/basic_module.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class Image;

/// Asks the player to rate the game; five stars also start the store's review. The back key leaves it alone.
class RatingController : public BasicModule {
 public:
  /// How long the popup stays away once shown, whatever the player does.
  static constexpr int64_t kQuietSeconds = 64 * 60 * 60;

  void InitData();
  void SelectStar_Editor(int stars) { showStar(stars); }
  void HideRating();
  void HideRating_Editor() { HideRating(); }
  int CurrentStar() const { return currentStar; }

 private:
  void OnCreate() override;
  void showStar(int stars);
  void onSend();
  void onRatingComplete(const std::string& result);
  void onLater();

  std::vector<Ref<Image>> imageRate;
  std::vector<Sprite> sprites;
  Ref<Button> btnSend, btnLater, btnClose;
  Ref<Node> btnSend_1;
  FIELDS(imageRate, sprites, btnSend, btnLater, btnClose, btnSend_1)
  OPERATIONS(SelectStar_Editor)

  int currentStar = 0;
};

}  // namespace vorn
