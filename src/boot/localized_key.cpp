/*
 * Puts the translation of a key into the text component beside it, and does so again when the key
 * or the language changes. Each key component joins the manager when created and leaves it when
 * destroyed, so ChangeAllText can refresh those that are live. Without a text component or a key,
 * nothing is changed.
 */
#include "boot/localized_key.h"

#include <algorithm>

#include "boot/language_helper.h"

namespace vorn {

REGISTER_COMPONENT(LocalizedKey);
REGISTER_COMPONENT(LocalizedManager);

void LocalizedKey::OnCreate() {
  // kOwnSize, -1, leaves the text at the size it came with.
  if (fontSize != kOwnSize) SetSize(fontSize);
  ShowTextChange();
  if (const Ref<LocalizedManager> manager = LocalizedManager::FindInstance()) manager->Add(this);
}

void LocalizedKey::OnDestroy() {
  if (const Ref<LocalizedManager> manager = LocalizedManager::FindInstance()) manager->Remove(this);
}

void LocalizedKey::ChangeKey(std::string newKey, std::vector<std::string> newOptions) {
  key = std::move(newKey);
  options = std::move(newOptions);
  ShowTextChange();
}

void LocalizedKey::SetSize(int newSize) {
  fontSize = newSize;
  if (const Ref<Text_ML> text = GetText()) text->SetFontSize(static_cast<float>(newSize));
}

void LocalizedKey::ShowTextChange() {
  const Ref<Text_ML> text = GetText();
  if (!text || key.empty()) return;
  const std::string translated = LanguageHelper::GetTextByKey(key, formatLocalized);
  text->SetText(options.empty() ? translated : FillPlaceholders(translated, options));
}

void LocalizedManager::Remove(const Ref<LocalizedKey>& localizedKey) {
  const auto entry = std::find(localizedKeys.begin(), localizedKeys.end(), localizedKey);
  // A component created while there was no manager was not added, so removing it does nothing.
  if (entry != localizedKeys.end()) localizedKeys.erase(entry);
}

void LocalizedManager::ChangeAllText() {
  Text::RefreshKeys();
  for (const Ref<LocalizedKey>& localizedKey : localizedKeys) {
    if (localizedKey) localizedKey->ShowTextChange();
  }
}

}  // namespace vorn
