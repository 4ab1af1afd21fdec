/*
 * Runs the rune tab from the selection of a kind to the server's answer. A tap on a cell selects a
 * kind, the button sends a request for it, and the runes in the answer replace the pet's before
 * the cells, details and stat panel are drawn again. Raising and resetting share that last step.
 * One flag bars a second raise while the first is out, another silences a held press after a
 * refusal. OnShow has to run first, since the other methods look the pet up by the id that it
 * stores.
 */
#include "pets/detail/rune_mananger.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/server_key.h"
#include "core/game_config.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/rune_item_controller.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "ui/lists/hold_button_event.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(RuneMananger)

namespace {

constexpr const char* kModule = "pet_upgrade_rune";

// Joins a rune's kind to the text key of its label. The row's index also picks the picture in
// sprIconRune, so the rows and the pictures must be reordered together.
struct RuneLabel {
  const char* kind;
  const char* label;
};

/// In the order of the pictures.
constexpr RuneLabel kRunes[] = {
    {"hp", "up_hp"},         {"critical", "up_crit"},
    {"damage", "up_damage"}, {"armor_penetration", "up_penetration"},
    {"armor", "up_armor"},   {"resist_branch", "up_resist"},
};

UpgradePetManager& detail() { return UpgradePetManager::Kept(); }

// A kind that is not in the table gives 0, the same as "hp".
int indexOf(std::string_view kind) {
  for (int index = 0; index < std::ssize(kRunes); ++index) {
    if (kind == kRunes[index].kind) return index;
  }
  return 0;
}

int capOf(std::string_view kind) { return DataUpgradeConfig::GetRuneConfigByType(kind).GetInt("level_max").Value(); }
int starOf(std::string_view kind) { return DataUpgradeConfig::GetRuneConfigByType(kind).GetInt("star_unlock").Value(); }

// The config holds hundredths of a per cent for each level: a bonus of 50 at level 3 gives 50 * 3
// / 100, shown as "1.5%".
std::string valueText(std::string_view kind, int level) {
  return fmt::format("{}%", GameConfig::RuneBonusConfig().GetFloat(kind) * static_cast<float>(level) / 100);
}

// Only the printed number is shortened; the comparison uses the full cost. A stock equal to the
// cost is enough and stays uncoloured.
std::string costText(ClampedInt cost, int64_t stock) {
  const std::string number = GameUtilities::ShortCutNumber(cost.Value());
  return stock < cost ? "<color=red>" + number + "</color>" : number;
}

/// The current pet's stats that runes change.
struct RuneStats {
  // Differences are new minus old, so a reset gives negative ones: hit points that fall from 1200
  // to 1000 yield -200.
  JsonMap GainsSince(const RuneStats& old) const {
    return {{"hp", hp - old.hp},
            {"damage", damage - old.damage},
            {"armor", armor - old.armor},
            {"resist", resist - old.resist},
            {"armor_penetration", penetration - old.penetration},
            {"critical", critical - old.critical}};
  }

  // These initialisers read the detail's figures at the moment a RuneStats is made, so each object
  // is a snapshot and does not follow later changes.
  int hp = detail().GetValuePetBlood();
  int damage = detail().GetValuePetDamage();
  float armor = detail().GetValuePetArmor();
  float resist = detail().GetValuePetResist();
  float penetration = detail().GetValuePetArmorPenetration();
  float critical = detail().GetValuePetCritical();
};

}  // namespace

void RuneMananger::OnCreate() {
  btnUpgradeRune->AddEventListener(Bind(this, [this](const JsonValue&) { onCustomUpgradeClick(); }),
                                   Bind(this, [this](const JsonValue&) { onCustomUpgradeHoldClick(); }));
  for (const Ref<RuneItemController>& cell : listRunes) cell->OnClick += Bind(this, &RuneMananger::OnClickItem);
}

// Looks the pet up anew at each call, so the tab keeps only the id and no pointer of its own.
Shared<UserPet> RuneMananger::userPet() const { return GameUtilities::GetUserPetById(curIDPet); }

// The old selection is cleared because OnClickItem ignores a kind that is already selected, and
// the new pet's details would not be drawn. The first showDetails hides the details panel; it
// stays hidden if the first rune is still locked, as OnClickItem then only shows a bubble.
void RuneMananger::OnShow(const Shared<UserPet>& pet) {
  curIDPet = pet->Id;
  isUpgrading = false;
  isNotEnough = false;
  curTypeRune.clear();
  showCells();
  showDetails();
  OnClickItem(listRunes.at(0)->getTypeRune());
}

void RuneMananger::showCells() {
  const UserPet& pet = *userPet();
  for (const Ref<RuneItemController>& cell : listRunes) {
    const std::string kind = cell->getTypeRune();
    cell->SetLevel(pet.Rune.Get(kind), capOf(kind));
    cell->SetRuneActive(pet.Star >= starOf(kind), starOf(kind));
    cell->ShowNotify(CanRaiseRune(pet, kind));
  }
}

// A locked rune leaves the earlier selection in place. A new selection also lifts the earlier
// refusal, since the next rune has its own cap and costs.
void RuneMananger::OnClickItem(const std::string& kind) {
  if (kind == curTypeRune) return;
  if (userPet()->Star < starOf(kind)) return ShowBubble("not_enough_stars_required");
  curTypeRune = kind;
  isNotEnough = false;
  showDetails();
}

void RuneMananger::showDetails() {
  const std::string& kind = curTypeRune;
  for (const Ref<RuneItemController>& cell : listRunes) cell->SetActiveMaskSelect(cell->getTypeRune() == kind);
  transDetails->SetActive(!kind.empty());
  if (kind.empty()) return;

  const int level = userPet()->Rune.Get(kind);
  txtTypeRune->SetText(Localised("increase") + " " + Localised(kRunes[indexOf(kind)].label));
  txtCurValue->SetText(valueText(kind, level));
  txtLevel->SetText(fmt::format("{}/{}", level, capOf(kind)));
  imgRune->SetSprite(sprIconRune.at(indexOf(kind)));

  // At the cap there is no next level to price, so the next value, the costs and the button are
  // hidden and the lookups below are skipped.
  const bool atCap = level >= capOf(kind);
  transMaxLevel->SetActive(atCap);
  transNextValue->SetActive(!atCap);
  transCosts->SetActive(!atCap);
  btnUpgradeRune->SetActive(!atCap);
  if (atCap) return;
  txtNextValue->SetText(valueText(kind, level + 1));
  // Prices belong to the level to be reached: a rune at level 4 shows the cost of level 5.
  txtGoldRequired->SetText(
      costText(DataUpgradeConfig::getGoldRequiredUpgradeRune(ClampedInt(level) + 1, kind), UserInfo::Gold.Value()));
  txtSoulRequired->SetText(costText(DataUpgradeConfig::getGemSoulRequiredUpgradeRune(ClampedInt(level) + 1, kind),
                                    UserInfo::GemSoul.Value()));
  transNotifyBtnUpgrade->SetActive(CanRaiseAnyRune(*userPet()));
}

// Each tap lifts the last refusal, so a new tap can show its bubble again. The hold handler does
// not, so the repeated calls of one hold show it once.
void RuneMananger::onCustomUpgradeClick() {
  isNotEnough = false;
  OnClickUpgrade(false);
}

// The obstacle is looked for here, before anything is sent. isUpgrading stays set until
// OnUpgradePetComplete, so taps and holds in between send nothing.
void RuneMananger::OnClickUpgrade(bool allTheWay) {
  if (isUpgrading || isNotEnough) return;
  if (const char* obstacle = findObstacle()) {
    isNotEnough = true;
    return ShowBubble(obstacle);
  }
  isUpgrading = true;
  BeginUpgrade();
  ServiceHelper::Instance().OnUpgradePetRune(Bind(this, &RuneMananger::OnUpgradePetComplete), curIDPet, curTypeRune,
                                             allTheWay ? 1 : 0);
}

// The cap comes first, because the prices are asked for the next level: with a cap of 10, a rune
// at 10 gives 11 and stops here. When both stocks are short, the soul gems are the ones named.
const char* RuneMananger::findObstacle() const {
  const ClampedInt next = ClampedInt(userPet()->Rune.Get(curTypeRune)) + 1;
  if (next > capOf(curTypeRune)) return "is_max_level";
  if (UserInfo::GemSoul < DataUpgradeConfig::getGemSoulRequiredUpgradeRune(next, curTypeRune)) {
    return "not_enough_material";
  }
  if (UserInfo::Gold < DataUpgradeConfig::getGoldRequiredUpgradeRune(next, curTypeRune)) return "not_enough_gold";
  return nullptr;
}

void RuneMananger::OnUpgradePetComplete(const std::string& result) {
  // Cleared before the answer is checked, so that a failed request does not lock the button.
  isUpgrading = false;
  const JsonMap answer = TakeAnswer(result);
  if (!answer) return;
  const PetModel& model = *detail().petMod;
  RefreshCounters({Enums::InfoUserView::Gold, Enums::InfoUserView::GemSoul});
  applyRunes(answer.GetDictionary(ServerKey::DATA).GetDictionary("rune"), true);
  VornSDKController::Instance().LogEventWithLevel(
      kModule, {{"pet_name", model.Name}, {"pet_type", model.Branch}, {"rune_type", curTypeRune}});
}

// Refuses when every cell shows level 0, and then when the gems do not cover costReset. Nothing is
// sent until the player confirms the popup, which runs sendReset.
void RuneMananger::OnClickReset() {
  const auto isRaised = [](const Ref<RuneItemController>& cell) { return cell->GetLevel() > 0; };
  if (std::none_of(listRunes.begin(), listRunes.end(), isRaised)) return ShowBubble("have_not_learned_skill");
  if (UserInfo::Gem < costReset) return ShowBubble("not_enough_gem");
  PlayButtonSound();
  PopupController::Instance().ShowPopupAlert(Localised("confirm_reset", costReset),
                                             {.Callback = Bind(this, &RuneMananger::sendReset),
                                              .TitleConfirm = Localised("confirm"),
                                              .VisibleBtnCancel = true});
}

void RuneMananger::sendReset() {
  ServiceHelper::Instance().Waited().OnResetPetRune(Bind(this, &RuneMananger::OnResetPetComplete), curIDPet);
}

void RuneMananger::OnResetPetComplete(const std::string& result) {
  const JsonMap answer = TakeAnswer(result);
  if (!answer) return;
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  RefreshCounters({Enums::InfoUserView::Gem});
  // The refund comes first, so that the costs and dots count it.
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kModule, "", true);
  applyRunes(data.GetDictionary("pet").GetDictionary("rune"), false);
}

void RuneMananger::applyRunes(const JsonMap& runes, bool isEffect) {
  // Has to be taken before the runes are replaced. Taken later, it would equal the second snapshot
  // and every gain would be 0.
  const RuneStats before;
  userPet()->Rune = runes.ToDictionaryObscuredInt();
  userPet()->UpdatePowerValue();
  // The detail takes up the changed pet before the second snapshot reads its figures.
  detail().ResetCurUserPet();
  detail().uiUpgradepet->ShowEffectAfterUpgradeRune(RuneStats().GainsSince(before), isEffect);
  showCells();
  showDetails();
  detail().uiUpgradepet->ShowInfoPetPanel();
  detail().RecheckOffers();
}

}  // namespace vorn
