#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Image;
class Text;

/// A box with one text, which any tap closes.
class TooltipTextController : public BasicModule {
 public:
  /// Over its panel, or for the position (0, 0), the box stays where it last was.
  void OnShow(const std::string& content, Vec2 position, bool showPanel);
  void OnHideTooltip();

 private:
  Ref<Text> txtContent;
  Ref<Node> goBackground;
  Ref<Image> imgPannel;
  FIELDS(txtContent, goBackground, imgPannel)
  OPERATIONS(OnHideTooltip)
};

}  // namespace vorn
