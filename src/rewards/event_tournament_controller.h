#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class BackComponent;
class EventTournamentMileItem;
class EventTournamentScroller;
class FadeGroup;
class Image;
class Text;
class TimerController;

/// The running tournament: its time, the player's star coins, a track of chests that open at star-coin totals, and
/// the ranking with each rank's reward. The rank reward of a finished tournament is handed out when it opens.
class EventTournamentController : public BasicModule {
 public:
  /// Runs once when the screen closes.
  static inline Action<> OnClose;
  static void DisposeEvent();

  /// With the text of the "tournament/info" answer.
  void Init(const std::string& dataEvent);
  /// The back action and the close button: refused while the rank reward is on its way.
  void CallClose();
  void onShowHelp();
  void HideDarkMask_Editor();
  void ShowDarkMask();
  /// Claims the chest of that many star coins.
  void OnReceiveGiftProgress(int index);

  float ProgressFill() const;
  const std::vector<Ref<EventTournamentMileItem>>& Miles() const { return listMileItem; }
  bool CanBack() const { return canBack; }

 private:
  void OnCreate() override;
  void showBackground(const Sprite& picture);
  void showTitle(const Sprite& picture);
  void buildMiles();
  Routine revealTrack();
  void measureTrack();
  void setProgress();
  float positionOf(int mile) const;
  void startCountdown(int seconds);
  void showTime(int seconds);
  void onTimeEnd();
  void refetch();
  void requestTopGift();
  void onTopGift(const std::string& result);
  void onBonusGift(const std::string& result);
  void onClose();

  Ref<Image> imgBg, imgEvent, rectImgProgressBar, slicedProgressBar;
  Ref<Node> DarkBg, goDarkMask, rectMileContainer, prefabMileItem;
  Ref<Text> txtStarCoin, txtTimeEvent;
  Ref<FadeGroup> canvasGroupMain, canvasProgress;
  Ref<EventTournamentScroller> topScroller;
  float bonusLast = 0;
  FIELDS(imgBg, imgEvent, rectImgProgressBar, slicedProgressBar, DarkBg, goDarkMask, rectMileContainer, prefabMileItem,
         txtStarCoin, txtTimeEvent, canvasGroupMain, canvasProgress, topScroller)
  OPTIONAL_FIELDS(bonusLast)
  OPERATIONS(HideDarkMask_Editor)

  std::vector<Ref<EventTournamentMileItem>> listMileItem;
  Ref<TimerController> timerControllerEnd;
  Ref<BackComponent> backComponent;
  JsonMap dataMiles;
  JsonList dataTops;
  std::vector<int> listMile;
  bool canBack = true;
  int tempIndexReceived = 0;
  float posXStart = 0, posXEnd = 0;
  bool isMeasured = false;
  RoutineHandle trackReveal;
};

}  // namespace vorn
