#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/color.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class Image;
class Text;

/// The popup in which the player picks the game's language.
class LanguageListController : public BasicModule {
 public:
  Action<> OnHide;
  Action<> OnChangeLanguageComplete;

  /// The languages, code to name, in their order.
  void ShowLanguageList(const JsonMap& languages, bool canClose);
  void HideLanguageList();
  /// The close button.
  void HideLanguageList_Editor() { HideLanguageList(); }
  void ForceHide();

 private:
  void OnCreate() override;
  void OnDisable() override { OnHide.Clear(); }
  void onChoseLanguage(const std::string& code);
  void completeAll(const std::string& code, bool complete);

  Ref<Node> transformContainer, prefabLanguage;
  Ref<Button> btnClose;
  FIELDS(transformContainer, prefabLanguage, btnClose)

  bool canClose = true;
};

/// A language of the list.
class LanguageItem : public Component {
 public:
  Action<const std::string&> OnChoseLanguage;

  void InitData(const std::string& code, const std::string& name);

 private:
  void OnCreate() override;
  void onChoseLanguage();

  Ref<Button> btnLanguage;
  Ref<Text> txtLanguage;
  Ref<Image> imageBg;
  std::vector<Sprite> sprites;
  Color colorLanguageFocus, colorLanguageUnFocus;
  FIELDS(btnLanguage, txtLanguage, imageBg, sprites, colorLanguageFocus, colorLanguageUnFocus)

  std::string languageKey;
  bool isFocus = false;
};

}  // namespace vorn
