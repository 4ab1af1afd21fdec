#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Image;
class Skeleton;
class Text;

/// The lobby's box of idle income; a press claims it. The server's answer is kept on the device until the next claim,
/// so the amounts stand still meanwhile and only the heap of coins grows.
class ExploreBox : public Component, public PointerHandler {
 public:
  /// How high the heap is after that many seconds, from 0 for none to 4.
  static int HeapIndex(int seconds);

  /// Shows the box, once the income is known.
  void Fetch();
  void Hide() { btnCampaignGift->SetActive(false); }
  void StopTimer() { enumeratorTimer.Stop(); }
  Ref<Node> Box() const { return btnCampaignGift; }
  Vec2 GoldPosition() const { return imageGold->Position(); }

  void OnPointerDown(const PointerEvent& event) override;

  /// Gets the claimed gift, which the player does not have yet, when the first coin has landed.
  Action<const JsonMap&> OnClaimed;

 private:
  void OnCreate() override;
  void onInfo(const std::string& result);
  void showCached(const JsonMap& answer);
  void showIncome(const JsonMap& data);
  void showAmounts(const JsonMap& gift);
  Routine runTimer(int remain);
  void showHeadGold(int index);

  void claim(bool afterVideo);
  void claimInTutorial();
  void onTutorialClaim(const std::string& result);
  void onClaim(const std::string& result);
  void flyOut(const char* templateName, const Action<>& onFirstLanded);

  Ref<Node> btnCampaignGift, imageGold, imgGoldHeap;
  Ref<Text> txtGoldExplore, txtExpExplore;
  /// Element stones, then evolve stones.
  std::vector<Ref<Text>> txtStonesExplore;
  Ref<Skeleton> skeletonHeapGold;
  Ref<Image> imgItemReward;
  Sprite sprItemReward, sprItemReward2;
  FIELDS(btnCampaignGift, imageGold, imgGoldHeap, txtGoldExplore, txtExpExplore, txtStonesExplore, skeletonHeapGold,
         imgItemReward, sprItemReward, sprItemReward2)

  RoutineHandle enumeratorTimer;
  bool canReceiveGift = false;
  /// The tutorial's claim has failed, after its dialog was taken down.
  bool mayRetryTutorialClaim = false;
  int cacheIndexGoldHeap = -1;
  int totalTimeExplore = 0;
  /// From this many seconds on, a claim offers to multiply the income for a video.
  ClampedInt cfgAdsTime{3600};
  ClampedInt cfgAdsMultiply{5};
};

}  // namespace vorn
