#pragma once

#include "engine/base/action.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Text;

/// One of a guardian's four passives on the skill tab.
class UGItemSkill : public Component {
 public:
  void VisibleIconLock(bool locked);
  void ShowSelected(bool isSelect) { transSelected->SetActive(isSelect); }

  /// From 1.
  int IdSkill = 0;
  Ref<Image> ImgSkill;
  Ref<Text> TxtLevel;
  /// Given `IdSkill`. A locked passive only says that it is.
  Action<int> OnClick;

 private:
  void onPress();

  Ref<Node> transLock, transSelected;
  FIELDS(ImgSkill, TxtLevel, transLock, transSelected)
  OPERATIONS(onPress)

  bool isLock = false;
};

}  // namespace vorn
