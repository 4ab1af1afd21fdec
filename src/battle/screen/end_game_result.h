#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "boot/video_hooks.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class FadeGroup;
class GameMainBasic;
class HomeController;
class Image;
class PetController;
class SpriteSheetHelper;
class Text;

/// One reward of the result popup.
class EndGameResultGiftItem : public Component {
 public:
  void AddGift(const JsonMap& entry, float delay);
  /// Fades the reward in after its delay.
  void OnShow();

 private:
  Ref<FadeGroup> cgGiftContainer;
  Ref<Node> transEffect;
  FIELDS(cgGiftContainer, transEffect)

  float timeDelay = 0;
  Tween reveal;
};

/// The popup that closes every battle and the quick pass. It is filled while hidden and shown after a delay; its
/// rewards, and with them its OK button, come whenever the server answers.
class EndGameResult : public BasicModule {
 public:
  static inline auto& OnWatchComplete = VideoHooks::Rewarded(VideoScreen::EndGameResult);
  static inline auto& OnCloseVideoComplete = VideoHooks::Closed(VideoScreen::EndGameResult);

  /// `battle` is empty for a quick pass. With `showLater`, the panel waits for `ShowGUIEndGame`.
  void InitData(const Ref<GameMainBasic>& battle, const RealtimeObject& result, Action<> onDone,
                const Action<>& showLater);
  void ShowAfter(float delay);
  void OnShow();
  /// Gives the player both gifts and lists them.
  void ShowGift(const JsonMap& gift, const JsonMap& secondGift, const std::string& detail, const std::string& module,
                Action<> onVideoBonus);
  void ShowGUIEndGame();
  void HideResultEndGame();

  // What OK leads to.
  void AddAction(const Action<>& action) { callback += action; }
  void RemoveActionShowCampaign();
  void ClearCallBack() { callback.Clear(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void applyLayers(const RealtimeObject& custom);
  void layOutOutcome();
  void loadPet();
  void createPet(int petId, const std::string& assetName);
  void sortPet();
  void playTitle();
  Routine celebrate();
  void onOkay();
  void leaveFor(void (HomeController::*showScreen)());
  void onClickAds();
  void onVideoClosed();

  Ref<Button> btnOkay, btnAds, btnEquip, btnPet, btnSummon, btnUpgrade;
  Ref<Text> txtOkay, txtDetail;
  Ref<Node> transRewardsHeading;
  Ref<FadeGroup> canvasGroupButtons;
  std::vector<Ref<EndGameResultGiftItem>> arrGiftItems;
  Ref<Node> transformEndGame, transformMain, transformToUpgrade, transformGift, transformHand, transPetContainer;
  Ref<Node> petStage;  // the pet's frame; without a main pet it goes, and the rest stands in the middle
  Ref<Image> imageBg, imageMask;
  std::vector<Sprite> sprites;
  Ref<Node> rimgBgWin, rimgBgLose, imgTitleWin, imgTitleLose;
  Ref<SpriteSheetHelper> sshTitleWin, sshTitleLose;
  std::vector<Ref<Canvas>> cacheCanvas;
  Ref<Node> prefabConfetti, containerConfetti;  // the container is scaled to world units
  FIELDS(btnOkay, btnAds, btnEquip, btnPet, btnSummon, btnUpgrade, txtOkay, txtDetail, transRewardsHeading,
         canvasGroupButtons, arrGiftItems, transformEndGame, transformMain, transformToUpgrade, transformGift,
         transformHand, transPetContainer, petStage, imageBg, imageMask, sprites, rimgBgWin, rimgBgLose, imgTitleWin,
         imgTitleLose, sshTitleWin, sshTitleLose, cacheCanvas, prefabConfetti, containerConfetti)

  Ref<GameMainBasic> gameMainBasic;
  bool isWin = false;
  bool haveGift = false;
  bool barsShortcuts = false;
  bool haveReward = false;
  Action<> callback, callBackAds, callbackAfterLoadPet;
  float timeDelay = 0;
  float scaleGift = 1;
  std::map<std::string, std::string> cacheLayer;
  std::string recentAssetNamePet;
  Ref<PetController> petDummyController;
  Tween pendingShow, buttonsFade;
};

/// What follows when the server has rejected a result: no rewards, and an alert, which for a ban only a reload ends.
void ShowRejectedResult(const JsonMap& answer);

}  // namespace vorn
