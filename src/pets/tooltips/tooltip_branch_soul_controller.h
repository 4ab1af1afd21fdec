#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/clamped.h"

namespace vorn {

class HoldButtonEvent;
class Image;
class Text;

/// The level and bonuses of one element's soul, and the price of its next level. It belongs to the pet detail.
class TooltipBranchSoulController : public BasicModule {
 public:
  /// Requests the next level. Without it the tooltip only shows.
  Action<> ActionkUpgrade;

  void InitData(const std::string& element);
  /// After a confirmed level-up; does nothing while it is closed.
  void UpdateUITooltip();
  void OnHideTooltip();

 private:
  void OnCreate() override;
  void showLevel();
  void showInfoSkill();
  void setInfoRequired();
  void OnClickButtonUpLevel();

  Ref<Text> txtContent, txtLevel, txtQuantity, txtCostGold, txtCostElixir;
  Ref<Image> imgBranchSoul, imgBranchSoulIcon;
  Ref<Node> transBackGround, transEffect;
  Ref<HoldButtonEvent> btnUpgrade;
  FIELDS(txtContent, txtLevel, txtQuantity, txtCostGold, txtCostElixir, imgBranchSoul, imgBranchSoulIcon,
         transBackGround, transEffect, btnUpgrade)
  OPERATIONS(OnHideTooltip)

  std::string curBranch = "f";
  ClampedInt levelBranchSoul;
};

}  // namespace vorn
