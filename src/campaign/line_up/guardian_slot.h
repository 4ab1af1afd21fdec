#pragma once

#include <map>

#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class Text;

/// One entry of a line-up's guardian list. A tap only asks for the other state; the owner sets it.
class GuardianSlot : public Component {
 public:
  void InitData(bool selected);
  /// `used` holds each team's guardian. One that another team uses cannot be chosen.
  void InitData(const std::map<int, int>& used, int indexTeam);
  void SetStateSelect(bool selected);

  int Id = 0;
  bool HaveGuardian = false;
  // Both are cleared when the entry is hidden.
  Action<bool, Ref<GuardianSlot>> OnSelect;
  Action<bool, Ref<GuardianSlot>, int> OnSelectTeam;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void showIconSelected();
  void showGUIHave(bool available);
  void onSelect();

  Ref<Image> imageGuardian, imageGuardianFrame, imageSelected;
  Ref<Text> txtSelect;
  Ref<Button> btnSelect;
  FIELDS(imageGuardian, imageGuardianFrame, imageSelected, txtSelect, btnSelect)

  bool isSelected = false;
  int currentIndexTeam = -1;
};

}  // namespace vorn
