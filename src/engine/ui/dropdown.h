#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"

namespace vorn {

class Text;

/// A button that shows one of several options, and on a tap unfolds the list of all.
class Dropdown : public Pressable {
 public:
  /// Fires at once on every change, by the player or by code.
  Action<int> OnValueChanged;

  const std::vector<std::string>& Options() const { return options; }
  /// Selects the first, without notifying.
  void SetOptions(std::vector<std::string> newOptions);
  int Value() const { return value; }
  /// Kept within the options.
  void SetValue(int index);
  /// The text of the list's row template.
  Ref<Text> ItemText() const;

 protected:
  void OnEnable() override;

 private:
  void onClicked() override;
  void addRow(int index);
  void placePopup();
  void showCaption();

  std::vector<std::string> options;
  int value = 0;
  Ref<Text> caption;
  Ref<Node> popup;
  Ref<Node> rows;
  Ref<Button> rowTemplate;  // inactive, and outside `rows`
  float listHeight = 0;     // the tallest the list may be; 0 takes the popup's height on the first unfolding
  FIELDS(options, value, caption, popup, rows, rowTemplate, listHeight)
};

}  // namespace vorn
