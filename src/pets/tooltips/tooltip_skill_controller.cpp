/*
 * Shows one pet skill with its level, tags and next price, and passes upgrade requests to the
 * opener's callback. InitData finds the pet, index and record, which the display methods then read
 * from the fields. A press or a hold ends in upgrade, which checks the pet and the gold but leaves
 * the shown level alone. The level changes when UpdateUITooltip brings the new ones.
 */
#include "pets/tooltips/tooltip_skill_controller.h"

#include "boot/language_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/skill_model.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/whole_numbers.h"
#include "engine/scene/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/pet_offers.h"
#include "pets/skill_icons.h"
#include "pets/tooltips/upgrade_tooltip.h"
#include "ui/lists/hold_button_event.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(TooltipSkillController)

namespace {

constexpr int kNormalAttack = 1;
/// Records below it carry their own description.
constexpr int kFirstDescribedSkill = 10;
/// What each piece of a special attack drains from the rival.
constexpr int kManaDrained = 15;
constexpr int kRageDrained = 10;

}  // namespace

// The normal attack gains 2% of the pet's damage per level on top of 100%, the special one 1% on
// top of 60%. At level 10 with a pet damage of 333 that is 399.6 and 233.1, cut to 399 and 233.
int BasicAttackDamage(int id, int level, int petDamage) {
  const double factor = id == kNormalAttack ? level * 0.02 + 1.0 : level * 0.01 + 0.6;
  return TruncToInt(factor * petDamage);
}

void TooltipSkillController::OnCreate() {
  btnUpgradeSkill->AddEventListener(Bind(this, [this](const JsonValue&) { OnClickButtonUpLevel(); }),
                                    Bind(this, [this](const JsonValue&) { OnClickHoldButtonUpLevel(); }));
}

void TooltipSkillController::InitData(int id, const std::string& nameRs, bool autoHide, int idPet, int level,
                                      Action<int, bool> callBack, Vec2 position) {
  ID = id;
  skillLevel = level;
  actionClickUpgrade = std::move(callBack);
  userPet = GameUtilities::GetUserPetById(idPet);
  // Later methods read userPet without a null test, so it has to be set here.
  if (!userPet) userPet = MakeShared<UserPet>(idPet, 1);
  // Takes the number after the first underscore: "12_3" gives 3. Without an underscore, npos + 1
  // wraps to 0 and the whole string is parsed.
  indexSkill = ParseNumber<int>(nameRs.substr(nameRs.find('_') + 1)).Value();
  skillMod = GameUtilities::GetSkillModelById(id);
  // basicAttack reads ID, skillLevel and userPet, so they are set before this line.
  if (!skillMod && indexSkill <= SkillIcons::NUM_SKILL_NORMAL) skillMod = basicAttack();
  SetActive(static_cast<bool>(skillMod));
  if (!skillMod) return;

  showInfoSkill();
  SkillIcons::Load(this, imgSkill, imgSkill->GetNode(), idPet, indexSkill);
  transMaskBackGround->SetActive(!autoHide);
  setInfoRequired();
  // The index starts at 1 and the list at 0, so index 1 takes the first sprite. An index outside
  // the list gets an empty sprite, which also removes the badge of the previous skill.
  const bool hasBadge = indexSkill >= 1 && indexSkill <= std::ssize(sprTypeSkill);
  imgTypeSkill->SetSprite(hasBadge ? sprTypeSkill[indexSkill - 1] : Sprite());
  imgTypeSkill->SetNativeSize();
  transEffect->SetActive(false);
  const Ref<Camera> camera = Camera::Main();
  // Without a main camera the panel goes to the middle of the screen.
  transBackGround->SetScreenPosition(camera ? camera->WorldToScreen(position) : Screen::Size() / 2);
  AddActionBack(Bind(this, &TooltipSkillController::OnHideTooltip));
}

// The damage is written into the detail text, so the record has to be built again when the level
// changes. Its empty tag makes showTags stop after clearing the old tags.
Shared<SkillModel> TooltipSkillController::basicAttack() const {
  const int damage = BasicAttackDamage(ID, skillLevel, userPet->GetDamageAfterBonus());
  const bool isNormal = ID == kNormalAttack;
  const std::string detail = isNormal ? Localised("tooltip_hit_normal", damage)
                                      : Localised("tooltip_hit_spec", damage, kManaDrained, kRageDrained);
  return MakeShared<SkillModel>(
      JsonMap{{"id", ID}, {"name", Localised(isNormal ? "hit_normal" : "hit_spec")}, {"detail", detail}, {"tag", ""}});
}

void TooltipSkillController::showInfoSkill() {
  txtLevel->SetText(std::to_string(skillLevel));
  const bool describesItself = skillMod->Id < kFirstDescribedSkill;
  ShowTooltipDescription(
      txtContent, describesItself ? skillMod->Detail : LanguageHelper::GetSkillDetail(std::to_string(skillMod->Id)),
      transBackGround);
  showTags();
}

void TooltipSkillController::showTags() {
  transContainerTag->DestroyChildren();
  if (skillMod->Tag.empty()) return;
  for (const JsonMap& tag : GameUtilities::ParseStringToListObject(skillMod->Tag).Maps()) {
    TagColor color{};
    // The enum's names are declared in lower case, hence the conversion. A tag with an unknown
    // colour, or one without a template in goTagSkill, is left out.
    if (!ParseField(Utf8::ToLower(tag.GetString("color")), color)) continue;
    const auto look = std::find_if(goTagSkill.begin(), goTagSkill.end(),
                                   [color](const GOTagSkill& each) { return each.tagColor == color; });
    if (look == goTagSkill.end()) continue;
    const Ref<Node> copy = PrefabsHelper::CloneGameObject(look->goTag, transContainerTag);
    // The template may be inactive, so the search includes inactive children; the copy is switched
    // on once it has its text.
    copy->GetInChildren<Text>(/*includeInactive=*/true)->SetText(Localised(tag.GetString("tag_name")));
    copy->SetActive(true);
  }
}

void TooltipSkillController::setInfoRequired() {
  const SkillPrice price = actionClickUpgrade ? SkillPrice::Of(indexSkill, skillLevel + 1) : SkillPrice();
  ShowTooltipButton(btnUpgradeSkill->GetNode(), price.petLevel > 0, userPet->Level >= price.petLevel);
  // A pet level beyond the cap can't be reached, so the cost is passed as 0 and its row
  // disappears. With a cap of 30 and a required level of 40, the button stays but no price is
  // shown.
  ShowTooltipCost(txtCostUpgrade, price.petLevel > levelCap() ? 0 : price.gold);
}

int TooltipSkillController::levelCap() const {
  // Without a pet model the cap is 0, so every positive level requirement counts as out of reach.
  return userPet->PetMod ? DataUpgradeConfig::GetLevelMaxByType(userPet->PetMod->Type) : 0;
}

void TooltipSkillController::upgrade(bool isHold) {
  // For any other Stat the press is ignored without a message.
  if (userPet->Stat != 1) return;
  const SkillPrice price = SkillPrice::Of(indexSkill, skillLevel + 1);
  if (userPet->Level < price.petLevel) {
    // The cap decides the message. With a cap of 30 and a pet at 20, a requirement of 40 reports
    // the maximum, while 25 asks for level 25.
    if (price.petLevel > levelCap()) return ShowBubble("up_reached_max_level");
    return PopupController::Instance().ShowAlertBubble(Localised("upgrade_pet_to_level", price.petLevel));
  }
  if (UserInfo::Gold < price.gold) return ShowBubble("not_enough_gold");
  // Switched off here so that UpdateUITooltip can switch it on afresh after the level-up.
  transEffect->SetActive(false);
  actionClickUpgrade(indexSkill, isHold);
}

void TooltipSkillController::UpdateUITooltip(const ObscuredIntMap& levels) {
  if (!ActiveSelf()) return;
  skillLevel = levels.Get(std::to_string(indexSkill));
  // Has to come after the new skillLevel and before showInfoSkill, or the text would give the old
  // level's damage.
  if (indexSkill <= SkillIcons::NUM_SKILL_NORMAL) skillMod = basicAttack();
  showInfoSkill();
  setInfoRequired();
  transEffect->SetActive(true);
}

void TooltipSkillController::OnHideTooltip() {
  RemoveBasicModule();
  SetActive(false);
}

}  // namespace vorn
