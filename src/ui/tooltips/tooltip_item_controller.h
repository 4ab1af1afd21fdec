#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/base/shared.h"
#include "ui/tooltips/param_tooltip.h"

namespace vorn {

class Button;
class ItemView;
class RarityImage;
class Text;
class WaysOfObtainingPanel;
struct PetModel;

/// An item's name, picture and description. From the bag it also lists where the item can be had, and offers to use or
/// sell it.
class TooltipItemController : public BasicModule {
 public:
  using ParamTooltip = vorn::ParamTooltip;

  void InitData(const std::string& type, const JsonMap& value, const std::string& note,
                const Shared<ParamTooltip>& options);
  void onClose();

 private:
  void OnCreate() override;
  void showDescription(const std::string& text);
  void showNote(const std::string& note, const Shared<PetModel>& pet);
  void showButtons();
  void onClickButtonUse();
  void onClickButtonSell();

  void onSeeWayOfObtaining();

  Ref<Node> transMainTooltip;
  Ref<WaysOfObtainingPanel> transWayOfObtaining;
  Ref<Text> txtName, txtContent, txtQuantity;
  Ref<ItemView> itemView;
  Ref<RarityImage> rarity;
  Ref<Button> btnBackground, btnSeeMore, btnSell, btnUse;
  FIELDS(transMainTooltip, transWayOfObtaining, txtName, txtContent, txtQuantity, itemView, rarity, btnBackground,
         btnSeeMore, btnSell, btnUse)

  ParamTooltip offered;
  std::vector<std::string> listNameModule;
};

}  // namespace vorn
