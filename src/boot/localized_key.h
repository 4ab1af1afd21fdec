#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "engine/ui/text.h"

namespace vorn {

using Text_ML = Text;

/// Keeps the text beside it in the player's language, with its placeholders filled. A text without placeholders can do
/// with a `key` of its own.
class LocalizedKey : public Component {
 public:
  /// An empty key leaves the previous text on screen.
  void ChangeKey(std::string newKey, std::vector<std::string> newOptions = {});
  void SetSize(int newSize);
  void ChangeStyle(Enums::FormatLocalized style) { formatLocalized = style; }
  void ShowTextChange();
  Ref<Text_ML> GetText() const { return GetComponent<Text_ML>(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static constexpr int kOwnSize = -1;

  std::string key;
  std::vector<std::string> options;
  Enums::FormatLocalized formatLocalized = Enums::FormatLocalized::None;
  int fontSize = kOwnSize;
  FIELDS(key, options, formatLocalized, fontSize)
};

/// Knows every live `LocalizedKey`.
class LocalizedManager : public Singleton<LocalizedManager> {
 public:
  void Add(const Ref<LocalizedKey>& localizedKey) { localizedKeys.push_back(localizedKey); }
  void Remove(const Ref<LocalizedKey>& localizedKey);
  /// Shows every text that is bound to a key in the current language.
  void ChangeAllText();

 private:
  std::vector<Ref<LocalizedKey>> localizedKeys;
};

}  // namespace vorn
