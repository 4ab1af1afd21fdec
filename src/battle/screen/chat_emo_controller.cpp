/*
 * Builds the picker's buttons from the configured ids and ties each one to ChoseEmo, which reports
 * the id through OnChoseEmo and then closes the picker. The mask behind the picker is switched on
 * and off together with it.
 */
#include "battle/screen/chat_emo_controller.h"

#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(ChatEmoController)
REGISTER_COMPONENT(ChatEmoGamePlay)

void ChatEmoController::SetMask(const Ref<Node>& mask) {
  eventMask = mask;
  mask->GetOrAdd<Button>()->OnClick = Bind(this, &ChatEmoController::HidePanel_Editor);
}

void ChatEmoController::show(bool shown) {
  // The mask is optional; without SetMask the picker opens alone.
  if (eventMask) eventMask->SetActive(shown);
  SetActive(shown);
}

void ChatEmoController::ChoseEmo(const std::string& emoId) {
  OnChoseEmo(emoId);
  HidePanel_Editor();
}

void ChatEmoGamePlay::InitComponent() {
  for (const std::string& id : GameStatic::LIST_CHAT_EMOJI) {
    const Ref<Node> button = makeButton(id);
    button->SetActive(true);
    button->Get<Button>()->OnClick = Bind(this, &ChatEmoController::ChoseEmo, id);
  }
}

Ref<Node> ChatEmoGamePlay::makeButton(const std::string& id) const {
  // An id that parses to a number above 0 is a picture, so "12" would use the sprite
  // "ChatEmo-emo_12". The rest are text keys, shown as phrases.
  if (GameUtilities::ParseStringToInt(id) <= 0) {
    const Ref<Node> phrase = PrefabsHelper::CloneGameObject(gameObjectButtonBubble, transformPanel);
    phrase->GetInChildren<Text>(true)->SetKey(id);
    return phrase;
  }
  const Ref<Node> emoji = PrefabsHelper::CloneGameObject(gameObjectButtonEmo, transformPanel);
  const Ref<Image> picture = emoji->GetInChildren<Image>(true);
  picture->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, "ChatEmo-emo_" + id));
  picture->SetNativeSize();
  return emoji;
}

}  // namespace vorn
