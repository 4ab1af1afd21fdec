#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class HoldButtonEvent;
class Image;
class RuneItemController;
class Text;
class UserPet;

/// The pet detail's rune tab: raises one rune for gold and soul gems, or resets all six for gems.
class RuneMananger : public Component {
 public:
  void OnShow(const Shared<UserPet>& pet);

 private:
  void OnCreate() override;
  Shared<UserPet> userPet() const;
  void showCells();
  void OnClickItem(const std::string& kind);
  void showDetails();

  void onCustomUpgradeClick();
  void onCustomUpgradeHoldClick() { OnClickUpgrade(true); }
  void OnClickUpgrade(bool allTheWay);
  /// The text key of what stands in the way of the selected rune's next level; null when nothing does.
  const char* findObstacle() const;
  void OnUpgradePetComplete(const std::string& result);
  void OnClickReset();
  void sendReset();
  void OnResetPetComplete(const std::string& result);
  void applyRunes(const JsonMap& runes, bool isEffect);

  std::vector<Ref<RuneItemController>> listRunes;
  Ref<Node> transDetails, transNextValue, transCosts, transMaxLevel, transNotifyBtnUpgrade;
  Ref<Text> txtTypeRune, txtCurValue, txtNextValue, txtLevel, txtGoldRequired, txtSoulRequired;
  Ref<Image> imgRune;
  Ref<HoldButtonEvent> btnUpgradeRune;
  /// Of hit points, critical, damage, armour penetration, armour and resistance.
  std::vector<Sprite> sprIconRune;
  int costReset = 200;
  FIELDS(listRunes, transDetails, transNextValue, transCosts, transMaxLevel, transNotifyBtnUpgrade, txtTypeRune,
         txtCurValue, txtNextValue, txtLevel, txtGoldRequired, txtSoulRequired, imgRune, btnUpgradeRune, sprIconRune,
         costReset)
  OPERATIONS(OnClickReset)

  int curIDPet = 0;
  /// Empty while no rune is selected.
  std::string curTypeRune;
  bool isUpgrading = false;
  /// An attempt has been refused, so a held press stays quiet.
  bool isNotEnough = false;
};

}  // namespace vorn
