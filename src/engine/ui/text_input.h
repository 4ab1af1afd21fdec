#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Text;

enum class InputFilter { Any, Integer, Alphanumeric, Password };
ENUM_NAMES(InputFilter, "any integer alphanumeric password")

/// A field that the player types into. A tap gives it the keyboard; Enter or a press elsewhere ends the edit. The text
/// is always valid UTF-8, within the limit and the filter, and is shown literally.
class TextInput : public Component, public PointerHandler {
 public:
  /// Fires at once on every change, by the player or by code.
  Action<std::string> OnValueChanged;
  /// Fires when the player ends the edit, in either way.
  Action<std::string> OnEndEdit;
  /// Fires on Enter, before `OnEndEdit`.
  Action<std::string> OnSubmit;

  const std::string& GetText() const { return value; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  /// In characters; 0 for none.
  int CharacterLimit() const { return limit; }
  void SetCharacterLimit(int characters) { limit = characters; }
  void SetFilter(InputFilter newFilter) { filter = newFilter; }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool isInteractable);
  /// The hint that shows while the field is empty, if it has one.
  Ref<Text> Placeholder() const { return placeholderText; }

  bool IsFocused() const;
  /// Takes the keyboard, with the caret at the end.
  void Focus();
  /// Gives the keyboard up without reporting an end of edit.
  void Unfocus();

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override { SetTextWithoutNotify(value); }
  void OnDisable() override { Unfocus(); }

 private:
  void Update() override;
  void endEdit();
  void pressKey(Key key);
  /// Replaces the characters from `first` up to `last` with what is allowed of `text`, and puts the caret after it.
  void replace(size_t first, size_t last, std::string_view text);
  void edit(size_t first, size_t last, std::string_view text);
  bool allows(char32_t character, const std::u32string& text, size_t index) const;
  size_t length() const;
  void show();
  void showCaret();

  std::string value;
  int limit = 0;
  InputFilter filter = InputFilter::Any;
  bool multiline = false;  // wraps, but Enter still ends the edit
  bool interactable = true;
  Ref<Text> valueText;  // fills its parent, which masks it
  Ref<Text> placeholderText;
  Ref<Node> caret;  // a child of the value's text
  FIELDS(value, limit, filter, multiline, interactable, valueText)
  OPTIONAL_FIELDS(placeholderText, caret)

  size_t caretIndex = 0;
  double lastKeyTime = 0;
  int64_t focusFrame = 0;  // the tap that made code focus this field must not end the edit
};

}  // namespace vorn
