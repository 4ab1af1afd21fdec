/*
 * Builds the news list anew from GameStatic::DataNews each time InitData runs, with one cloned
 * prefab for each paragraph of a known style. The close button and the back action both go through
 * onClose, which plays the sound and then hides the popup.
 */
#include "ui/popups/popup_news.h"

#include "app/sound_controller.h"
#include "boot/prefabs_helper.h"
#include "core/game_static.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(PopupNews)

void PopupNews::OnCreate() { btnClose->OnClick += Bind(this, &PopupNews::onClose); }

void PopupNews::InitData() {
  // Without this a second showing would append the paragraphs to the old ones.
  transformContent->DestroyChildren();
  for (const JsonMap& paragraph : GameStatic::DataNews.GetList("news").Maps()) {
    const Ref<Node> prefab = prefabOfStyle(paragraph.GetString("t"));
    // A paragraph with an unknown style tag is left out and the rest still show.
    if (!prefab) continue;
    PrefabsHelper::CloneGameObject(prefab, transformContent)->GetInChildren<Text>()->SetText(paragraph.GetString("v"));
  }
  AddActionBack(Bind(this, &PopupNews::onClose));
}

Ref<Node> PopupNews::prefabOfStyle(const std::string& style) const {
  if (style == "ti") return prefabTitle;
  if (style == "hi") return prefabHighlight;
  if (style == "co") return prefabInfo;
  if (style == "wa") return prefabWarning;
  return {};
}

void PopupNews::onClose() {
  PlayButtonSound();
  OnHideInMask();
}

void PopupNews::OnHideInMask() {
  PopupController::Instance().HidePopupNews();
  RemoveBasicModule();
}

}  // namespace vorn
