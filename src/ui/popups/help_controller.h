#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class Image;
class ScrollView;

/// The help of one screen or mode: its numbered lines and its picture.
class HelpController : public BasicModule {
 public:
  void InitData(const std::string& module);

 private:
  void OnCreate() override;
  void showLines(const std::vector<std::string>& lines);
  void showPicture(const std::string& module);
  void onClose();

  Ref<Button> btnClose;
  Ref<ScrollView> scrollRect;
  Ref<Node> transformContent, prefabContent;
  Ref<Image> imageModule;
  std::vector<Sprite> sprites;  // each named "help_" and its module's key
  FIELDS(btnClose, scrollRect, transformContent, prefabContent, imageModule, sprites)
};

}  // namespace vorn
