/*
 * Draws one rune's cell and reports a tap on it as the kind's text, so that listeners need no
 * enum. SetLevel has to run before SetRuneActive, which blanks the level text of a locked rune.
 */
#include "pets/detail/rune_item_controller.h"

#include <fmt/format.h>

#include "core/utilities/text.h"
#include "core/utilities/views.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(RuneItemController)

void RuneItemController::OnCreate() {
  GetComponent<EffectScaleClick>()->HandleClick += Bind(this, [this] { OnClick(getTypeRune()); });
}

std::string RuneItemController::getTypeRune() const {
  // The enum's value picks the word, so the names must keep the enumerators' order: Armor is 3 and
  // gives "armor".
  return Utf8::Split(EnumNames(typeRune), ' ').at(static_cast<int>(typeRune));
}

void RuneItemController::SetLevel(int newLevel, int cap) {
  level = newLevel;
  txtLevel->SetText(fmt::format("{}/{}", level, cap));
}

void RuneItemController::SetRuneActive(bool unlocked, int starNeeded) {
  transLock->SetActive(!unlocked);
  starSprite->ShowNumber(starNeeded);
  if (unlocked) return GameExtension::NormalColor(imgIcon);
  GameExtension::GrayColor(imgIcon);
  txtLevel->SetText("");
}

}  // namespace vorn
