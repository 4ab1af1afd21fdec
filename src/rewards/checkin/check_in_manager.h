#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/singleton.h"
#include "ui/rewards/claim_step.h"

namespace vorn {

class Button;
class Image;
class Skeleton;
class Text;

/// A day of the monthly check-in. Its background follows its state.
class CheckInDayItem : public ClaimCard {
 public:
  void InitData(const JsonMap& entry, int day);
  void SetStatusUI() override;

 private:
  Ref<Image> imgBackground;
  /// By state: none, done, claim.
  std::vector<Sprite> sprBackground;
  FIELDS(imgBackground, sprBackground)
};

/// The objects of the check-in's templates, made once and handed out again. It stands in the panel's template, so that
/// it never looks for its templates in a bundle that is not loaded.
class PoolCheckInManager : public Singleton<PoolCheckInManager> {
 public:
  static constexpr int kMonth = 31;

  void InitPool();
  /// An inactive one, or a new one; active, under the pool.
  Ref<Node> Take(const std::string& templateName);
  void AddToPoolNow(const Ref<Node>& item, float delay = 0);
  void AddToPool(const Ref<Node>& item, float delay);
  size_t Count(const std::string& templateName) const;

 private:
  void OnCreate() override;
  Ref<Node> instantiateToPool(const std::string& templateName);
  Routine addLater(Ref<Node> item, float delay);

  std::vector<std::string> ListAssetBundle;
  std::map<std::string, std::vector<Ref<Node>>> dicPool;
};

/// The monthly check-in, first version: one check-in a day earns the next card's gift.
class CheckInManager : public Component {
 public:
  /// Runs once after a successful fill.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  /// From the router's answer, or with none from a fresh one.
  void InitData(const JsonMap& answer = {});
  /// Shows it again as it was.
  void ShowCheckIn();
  void OnClickCheckIn();
  void OnClickClose();
  void CallClose() { OnClickClose(); }
  void OnClickButtonHelp();
  const std::vector<Ref<CheckInDayItem>>& Cards() const { return listDayItem; }

 private:
  void OnCreate() override;
  void showDataCheckIn(const JsonMap& answer);
  void onAnswer(const std::string& result);
  void getGiftCheckInComplete(const JsonMap& data);
  void UpdateAfterGetDataCheckInComplete();
  void showTimeRemain();
  Routine runTimer();
  void clearAllOldItem();

  Ref<Button> btnClose, btnCheckIn;
  Ref<Text> txtChecked, txtTimeRemain;
  Ref<Node> transDayContainer, transCanvas;
  Ref<Skeleton> skeletonCharactor;
  FIELDS(btnClose, btnCheckIn, txtChecked, txtTimeRemain, transDayContainer, transCanvas, skeletonCharactor)
  OPERATIONS(OnClickButtonHelp)

  std::vector<Ref<CheckInDayItem>> listDayItem;
  Enums::StatusReceive statusToDay = Enums::StatusReceive::None;
  int totalDayCheckIn = 0;
  int64_t timeNextMonth = 0;
  int timeRemain = 0;
  ClaimStep claim;
};

}  // namespace vorn
