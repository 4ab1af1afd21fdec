#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class Image;
class StarSprite;
class Text;

/// The cell of one of a pet's six runes.
class RuneItemController : public Component {
 public:
  enum class ETypeRune { Hp, Damage, Resist_Branch, Armor, Critical, Armor_Penetration };

  /// Gets the kind's text.
  Action<const std::string&> OnClick;

  /// The kind as the tables and the server write it.
  std::string getTypeRune() const;
  int GetLevel() const { return level; }
  void SetLevel(int newLevel, int cap);
  /// A locked rune shows the star that opens it in place of its level.
  void SetRuneActive(bool unlocked, int starNeeded);
  void SetActiveMaskSelect(bool selected) { transSelectMask->SetActive(selected); }
  void ShowNotify(bool shown) { transNotify->SetActive(shown); }

 private:
  void OnCreate() override;

  ETypeRune typeRune = ETypeRune::Hp;
  Ref<Text> txtLevel;
  Ref<Image> imgIcon;
  Ref<StarSprite> starSprite;
  Ref<Node> transLock, transSelectMask, transNotify;
  FIELDS(typeRune, txtLevel, imgIcon, starSprite, transLock, transSelectMask, transNotify)

  int level = 0;
};

ENUM_NAMES(RuneItemController::ETypeRune, "hp damage resist_branch armor critical armor_penetration")

}  // namespace vorn
