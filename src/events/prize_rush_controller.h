#pragma once

#include <vector>

#include "app/basic_module.h"
#include "engine/render/sprite.h"
#include "rewards/ladder.h"

namespace vorn {

class BackComponent;
class Button;
class GeneralItem;
class Image;
class Text;
class TimerController;

/// The prize rush: the next prize of the event's ladder, the points toward it and the time left. Prizes are claimed
/// one after the other, lowest first.
class PrizeRushController : public BasicModule {
 public:
  /// `OnComplete` is only ever cleared; `OnClose` runs once, when the window closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  /// Shows the tracker's state, which must have been loaded.
  void OnShow();
  void CallClose();

  /// The milestone on show.
  const Milestone& NextMile() const { return nextDataMile; }

 private:
  void OnCreate() override;

  void chooseNextMile();
  void showMaterial();
  void updateUI(bool tween);
  void updateClaimButton();
  void showTime(int seconds);
  void onEndEvent();
  void onClickClaim();
  void onClaimAnswer(const std::string& result);
  void onClickGo() {}
  void onClickHelp();

  Ref<Button> btnGo, btnClaim;
  Ref<Image> imgBG, imgProgress;
  std::vector<Sprite> texturesBG;
  Ref<Text> txtProgress, txtTime;
  Ref<GeneralItem> itemMaterial;
  Ref<Node> transformGift;
  FIELDS(btnGo, btnClaim, imgBG, imgProgress, texturesBG, txtProgress, txtTime, itemMaterial, transformGift)

  Milestone nextDataMile;
  std::vector<int> listMile;
  Ref<TimerController> timerController;
  Ref<BackComponent> backComponent;
};

}  // namespace vorn
