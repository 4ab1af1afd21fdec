/*
 * Fills one reusable help popup for the module asked for: `InitData` resets the scroll, rebuilds
 * the numbered rows and changes the picture. The close button and the back action share `onClose`.
 */
#include "ui/popups/help_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/language_helper.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(HelpController)

void HelpController::OnCreate() { btnClose->OnClick += Bind(this, &HelpController::onClose); }

void HelpController::InitData(const std::string& module) {
  SetActive(true);
  // Any scrolling left from the last reading is stopped before the content returns to its start,
  // or it could carry the new text away.
  scrollRect->StopMovement();
  transformContent->SetAnchoredPosition({});
  showLines(LanguageHelper::GetHelpByModule(module));
  showPicture(module);
  AddActionBack(Bind(this, &HelpController::onClose));
}

void HelpController::showLines(const std::vector<std::string>& lines) {
  // Rows of the module shown before would otherwise stay above the new ones.
  transformContent->DestroyChildren();
  int number = 0;
  for (const std::string& line : lines) {
    const Ref<Node> row = PrefabsHelper::CloneGameObject(prefabContent, transformContent);
    row->Get<Text>()->SetText(line);
    row->Find("Image")->GetInChildren<Text>()->SetText(std::to_string(++number));
  }
}

void HelpController::showPicture(const std::string& module) {
  const Sprite picture = SpriteAtlasHelper::GetSpriteByName(sprites, "help_" + module);
  // Without a sprite for this module the image turns transparent, so that the previous module's
  // picture does not show.
  imageModule->SetAlpha(picture ? 1 : 0);
  if (!picture) return;
  imageModule->SetSprite(picture);
  imageModule->SetNativeSize();
}

void HelpController::onClose() {
  PlayButtonSound();
  MainGameController::Instance().HideHelp();
  RemoveBasicModule();
}

}  // namespace vorn
