/*
 * Turns typed text, keys and taps into edits of one string and mirrors the result into a `Text`.
 * The field that has the keyboard is held in one file-wide reference, so focusing a field ends the
 * edit of the one before. Edits go through `replace`, which applies the limit and the filter,
 * moves the caret and redraws; `edit` adds the report of a change. Positions count code points,
 * not bytes. While a field has focus, `Update` places its caret again, which also makes it blink.
 */
#include "engine/ui/text_input.h"

#include <utf8proc.h>

#include <cmath>

#include "engine/render/characters.h"
#include "engine/scene/clock.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(TextInput)

namespace {

constexpr double kBlinkSeconds = 1;
constexpr char32_t kPasswordDot = U'•';

Ref<TextInput> focused;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsControl(char32_t c) { return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_CC; }

}  // namespace

void TextInput::SetText(std::string_view text) { edit(0, length(), text); }

void TextInput::SetTextWithoutNotify(std::string_view text) { replace(0, length(), text); }

void TextInput::SetInteractable(bool isInteractable) {
  interactable = isInteractable;
  if (!interactable) Unfocus();
}

bool TextInput::IsFocused() const { return focused == this; }

void TextInput::Focus() {
  if (IsFocused() || !interactable || !IsActiveAndEnabled()) return;
  // The old field ends its edit while it still counts as focused; after the assignment below, its
  // `Unfocus` would return at once and leave its caret and slide as they were.
  if (focused) focused->endEdit();
  focused = this;
  focusFrame = Clock::FrameCount();
  caretIndex = length();
  lastKeyTime = Clock::RealTime();
  showCaret();
}

void TextInput::Unfocus() {
  if (!IsFocused()) return;
  focused = nullptr;
  showCaret();
}

void TextInput::OnPointerClick(const PointerEvent& event) {
  // The first tap puts the caret at the end; a later one puts it at the tapped character.
  if (!IsFocused()) return Focus();
  const Ref<Node> node = valueText->GetNode();
  const Vec2 local = node->ScreenMatrix().Inverse().Apply(event.position);
  caretIndex = valueText->CurrentLayout().IndexAt(local - node->LocalRect().Min());
  lastKeyTime = Clock::RealTime();
}

void TextInput::Update() {
  if (!IsFocused()) return;
  for (const InputEvent& event : Input::Typed()) {
    // An earlier event or a handler may have ended the edit, and the rest of this frame's typing
    // must not go into this field.
    if (!IsFocused()) return;
    lastKeyTime = Clock::RealTime();
    if (event.type == InputEvent::Type::Text) {
      edit(caretIndex, caretIndex, event.text);
    } else {
      pressKey(event.key);
    }
  }
  const bool pressedElsewhere = Input::PointerPressed() && !GetNode()->ScreenRect().Contains(Input::PointerPosition());
  if (IsFocused() && pressedElsewhere && focusFrame != Clock::FrameCount()) endEdit();
  showCaret();
}

void TextInput::endEdit() {
  Unfocus();
  OnEndEdit(std::string(value));
}

void TextInput::pressKey(Key key) {
  const size_t before = caretIndex > 0 ? caretIndex - 1 : 0;
  const size_t after = std::min(caretIndex + 1, length());
  switch (key) {
    case Key::Backspace:
      return edit(before, caretIndex, "");
    case Key::Delete:
      return edit(caretIndex, after, "");
    case Key::Left:
    case Key::Right:
      caretIndex = key == Key::Left ? before : after;
      return;
    case Key::Home:
    case Key::End:
      caretIndex = key == Key::Home ? 0 : length();
      return;
    case Key::Enter:
      OnSubmit(std::string(value));
      return endEdit();
    default:
      return;
  }
}

void TextInput::edit(size_t first, size_t last, std::string_view text) {
  const std::string before = value;
  replace(first, last, text);
  if (value != before) OnValueChanged(std::string(value));
}

void TextInput::replace(size_t first, size_t last, std::string_view text) {
  std::u32string characters = ToCharacters(value);
  // With a limit of 5, "xyz" put at 2 into "abcd" gives "abxcd" and the caret at 3. `value` is
  // written last, since `text` may be a view of it, as in `OnEnable`.
  caretIndex = std::min(first, characters.size());
  characters.erase(caretIndex, last - first);
  for (const char32_t character : ToCharacters(text)) {
    if (limit > 0 && std::ssize(characters) >= limit) break;
    // Tested against the text built so far: "1-2" pasted into an empty integer field becomes "12".
    if (allows(character, characters, caretIndex)) characters.insert(caretIndex++, 1, character);
  }
  value = ToUtf8(characters);
  show();
}

bool TextInput::allows(char32_t character, const std::u32string& text, size_t index) const {
  switch (filter) {
    case InputFilter::Integer:
      // Nothing may go before a minus: 5 typed at the front of -3 would give 5-3.
      if (index == 0 && text.starts_with('-')) return false;
      return IsDigit(character) || (character == '-' && index == 0);
    case InputFilter::Alphanumeric:
      return IsDigit(character) || IsLetter(character);
    default:
      return !IsControl(character) || (multiline && character == '\n');
  }
}

size_t TextInput::length() const { return ToCharacters(value).size(); }

void TextInput::show() {
  valueText->SetRich(false);
  valueText->SetWrap(multiline);
  // One dot for each character, so that a caret index means the same place in the dots as in the
  // value.
  valueText->SetText(filter == InputFilter::Password ? ToUtf8(std::u32string(length(), kPasswordDot)) : value);
  if (placeholderText) placeholderText->SetActive(value.empty());
  showCaret();
}

// The text slides inside its mask to keep the caret in view.
void TextInput::showCaret() {
  const Ref<Node> node = valueText->GetNode();
  const bool lit = IsFocused() && std::fmod(Clock::RealTime() - lastKeyTime, kBlinkSeconds) < kBlinkSeconds / 2;
  if (caret) caret->SetActive(lit);
  if (!IsFocused()) return node->SetAnchoredPosition({});

  const Rect box = node->LocalRect();
  const Rect place = valueText->CurrentLayout().CaretAt(caretIndex);
  // In a box 100 wide, a caret at 130 slides the text by -30, and one at 60 leaves it. `max` keeps
  // the clamp's bounds in order if the width is negative.
  const float slideX = std::clamp(place.x, 0.0f, std::max(box.width, 0.0f)) - place.x;
  node->SetAnchoredPosition({slideX, multiline ? std::max(-place.y, 0.0f) : 0});
  if (caret) caret->SetLocalPosition(box.Min() + place.Center());
}

}  // namespace vorn
