/*
 * Shows a portrait with its level and border, and passes a tap on to two actions. InitData sets
 * the level and frames and leaves the picture to UpdateAvatar, which loads it in a routine.
 * Whatever changes an action also calls refreshFeedback, so that the click effect is enabled only
 * while there is an action to run.
 */
#include "ui/widgets/user_avatar.h"

#include "boot/asset_url_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(UserAvatar)

void UserAvatar::InitData(int id, const std::string& level, bool showBorder) {
  txtLevel->SetText(level);
  if (avatarFrame) avatarFrame->SetActive(false);
  avatarBorder->SetActive(showBorder);
  UpdateAvatar(id);
}

void UserAvatar::UpdateAvatar(int id) {
  avatarId = std::max(id, 1);
  avatar->SetAlpha(ActiveInTree() ? 0 : 1);
  if (!ActiveInTree()) return;
  const auto show = [this, asked = avatarId](const Sprite& picture) {
    // Another id may have been asked for during the load: after 3 and then 7, the picture of 3 is
    // dropped here even if it arrives last.
    if (asked != avatarId) return;
    avatar->SetSprite(picture);
    avatar->SetAlpha(1);
  };
  Routines::Start(AssetURLHelper::LoadPetAvatar(avatarId, "small", Bind(this, show)));
}

void UserAvatar::SetActionClick(Action<> action) {
  OnClick = std::move(action);
  refreshFeedback();
}

void UserAvatar::AddActionClick(const Action<>& action) {
  OnClick += action;
  refreshFeedback();
}

void UserAvatar::SetActionChoseAvatar(Action<int> action) {
  OnChoseAvatar = std::move(action);
  refreshFeedback();
}

void UserAvatar::AddActionChoseAvatar(const Action<int>& action) {
  OnChoseAvatar += action;
  refreshFeedback();
}

void UserAvatar::refreshFeedback() { GetNode()->GetOrAdd<EffectScaleClick>()->SetEnabled(hasAction()); }

std::string_view UserAvatar::WhyTapInert() const {
  return hasAction() ? "" : "it shows who plays, as a battle's sides do, and opens nothing";
}

void UserAvatar::OnPointerClick(const PointerEvent& event) {
  OnClick();
  OnChoseAvatar(avatarId);
}

}  // namespace vorn
