#include "social/account/language_list_controller.h"

#include <memory>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/language_helper.h"
#include "boot/localized_key.h"
#include "boot/sprite_atlas_helper.h"
#include "core/constants/prefs_constant.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(LanguageListController)
REGISTER_COMPONENT(LanguageItem)

void LanguageListController::OnCreate() {
  btnClose->OnClick += Bind(this, &LanguageListController::HideLanguageList_Editor);
}

void LanguageListController::ShowLanguageList(const JsonMap& languages, bool allowClose) {
  canClose = allowClose;
  SetActive(true);
  GameUtilities::ClearTransform(transformContainer);
  for (const auto& [code, name] : languages) {
    const Ref<LanguageItem> row = prefabLanguage->Clone(transformContainer)->Get<LanguageItem>();
    row->OnChoseLanguage = Bind(this, &LanguageListController::onChoseLanguage);
    row->InitData(code, name.ToString());
  }
  AddActionBack(Bind(this, &LanguageListController::HideLanguageList));
}

void LanguageListController::onChoseLanguage(const std::string& code) {
  if (!MainGameController::Instance().USE_LOAD_LANGUAGE_V2) {
    LanguageHelper::LanguageSetting = code;
    return completeAll(code, true);
  }
  constexpr int kTables = 2;
  // Shared by both completions; one that comes after both have does nothing.
  const auto done = std::make_shared<int>(0);
  const auto count = Bind(this, [this, done, code](const std::string&) {
    if (*done >= kTables) return;
    completeAll(code, ++*done == kTables);
  });
  LanguageHelper::UpdateLanguage(code, count, count);
}

void LanguageListController::completeAll(const std::string& code, bool complete) {
  if (!complete) return;
  GameUtilities::SaveDataPref(PrefsConstant::USER_LANGUAGE, code, false);
  HideLanguageList();
  OnChangeLanguageComplete();
  LocalizedManager::Instance().ChangeAllText();
}

void LanguageListController::HideLanguageList() {
  const Action<> hide = Bind(this, &LanguageListController::HideLanguageList);
  if (canClose) return ForceHide();
  removeActionBack(hide);
  AddActionBack(hide);
}

void LanguageListController::ForceHide() {
  OnHide();
  SetActive(false);
  OnHide.Clear();
  RemoveBasicModule();
}

void LanguageItem::OnCreate() { btnLanguage->OnClick += Bind(this, &LanguageItem::onChoseLanguage); }

void LanguageItem::InitData(const std::string& code, const std::string& name) {
  languageKey = code;
  isFocus = code == LanguageHelper::LanguageSetting;
  txtLanguage->SetText(EscapeRichText(name));
  txtLanguage->SetColor(isFocus ? colorLanguageFocus : colorLanguageUnFocus);
  imageBg->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, isFocus ? "bgServerItem_2" : "bgServerItem"));
}

void LanguageItem::onChoseLanguage() {
  PlayButtonSound();
  if (!isFocus) OnChoseLanguage(languageKey);
}

}  // namespace vorn
