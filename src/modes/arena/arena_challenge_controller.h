#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class EloTrack;
class Image;
class Mask;
class NumberImage;
class Text;
struct Milestone;

/// One gift of a milestone: the free one to claim, or the bonus to buy for gems.
class ArenaChallengeGiftItem : public Component {
 public:
  Action<int> onReceiveHandle;

  void InitData(const Milestone& milestone, bool bonus);
  /// Marks it claimed.
  void UpdateData();

 private:
  void OnCreate() override;
  void onTap();

  Ref<Node> transGiftContainer, transEffReceive, transReceived, pricePanel, pricePanel2;
  Ref<Image> imgBgFrame;
  Ref<Text> txtPrice, txtPrice2;
  Ref<Button> btnReceive, btnMaskClick;
  /// By frame index 1 to 4: the free gift's frame and the bonus's.
  std::vector<Sprite> resourceFrame, resourceFrameBonus;
  FIELDS(transGiftContainer, transEffReceive, transReceived, pricePanel, pricePanel2, imgBgFrame, txtPrice, txtPrice2,
         btnReceive, btnMaskClick, resourceFrame, resourceFrameBonus)

  Enums::StatusReceive status = Enums::StatusReceive::None;
  int idItem = 0;
  int elo = 0;
  bool isBonus = false;
  int price = 0;
};

/// One milestone of the ladder, in the frame group of its elo.
class ArenaChallengeMileItem : public Component {
 public:
  Action<int> OnClickReceiveGift, OnClickBuyGift;
  /// Which frame group the row belongs to: 0 to 4.
  int group = 0;
  bool isActive = false;
  int Id = 0;
  int Price = 0;

  void InitItem(const Milestone& milestone);
  void UpdateUIAfterReceive();
  void UpdateUIAfterBuyBonus();

 private:
  void confirmBuy(int id);

  Ref<NumberImage> numberElo;
  Ref<ArenaChallengeGiftItem> giftItemFree, giftItemBonus;
  FIELDS(numberElo, giftItemFree, giftItemBonus, group)
};

/// The elo milestones of the arena against stored teams: the ladder with the player's best elo, a free gift to claim
/// and a bonus to buy at each milestone. Its twin shows the live arena's.
class ArenaChallengeController : public BasicModule {
 public:
  /// Each runs once: when the screen has been filled, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void OnShow();
  void Close();

 protected:
  /// What the twins differ in.
  struct Kind {
    EloTrack& tracker;
    /// Its claims go to the live arena's commands.
    bool live;
    const char* module;
    int backBarOrder;
    /// The bar's height while the best elo is below the ladder's first frame.
    float lowBar;
    float topHeight;
    Action<>& onComplete;
    Action<>& onClose;
  };
  virtual Kind kind();

 private:
  void OnCreate() override;
  void showBar(int eloMax);
  float barHeight(size_t index) const;
  Ref<ArenaChallengeMileItem> rowOf(int id) const;
  void onReceiveGift(int id);
  void onBuyGift(int id);
  void onClaimed(const std::string& result);
  void onBought(const std::string& result);
  void switchMaskOn();

  Ref<NumberImage> elo19, elo16, elo13, elo10, elo7, eloBar;
  Ref<Node> transEloBar, transProgressBar, transContent, transMask;
  Ref<Mask> maskMain;
  Ref<Button> btnClose;
  std::vector<Ref<ArenaChallengeMileItem>> mileItems;
  std::vector<Sprite> sprites;
  FIELDS(elo19, elo16, elo13, elo10, elo7, eloBar, transEloBar, transProgressBar, transContent, transMask, maskMain,
         btnClose, mileItems)
  OPTIONAL_FIELDS(sprites)

  int curReceiveId = 0;
};

/// The live arena's twin.
class ArenaChallengePvpController : public ArenaChallengeController {
 public:
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

 protected:
  Kind kind() override;
};

}  // namespace vorn
