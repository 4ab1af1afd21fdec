#pragma once

#include <functional>
#include <string>

#include "engine/render/text_layout.h"
#include "engine/scene/graphic.h"
#include "engine/scene/layout.h"

namespace vorn {

/// A text in its node's rectangle. One that is too large for the rectangle shrinks to fit.
class Text : public Graphic {
 public:
  /// Turns a text key into the player's language. Without it, keys are shown as they are.
  static inline std::function<std::string(const std::string& key)> Translate;
  /// Translates every shown key again, after a change of language.
  static void RefreshKeys();

  const std::string& GetText() const { return text; }
  /// `<color>` and `<size>` are tags here; pass what a player wrote through `EscapeRichText`.
  void SetText(std::string newText);
  /// Shows the text of a key, until `SetText` replaces it.
  void SetKey(std::string newKey);
  const std::string& GetKey() const { return key; }
  /// With false, the whole text shows literally.
  void SetRich(bool isRich);
  bool IsRich() const { return rich; }

  float FontSize() const { return font; }
  void SetFontSize(float size);
  Alignment GetAlignment() const { return align; }
  void SetAlignment(Alignment newAlign);
  void SetWrap(bool wraps);

  bool OutlineEnabled() const { return outlined; }
  void SetOutlineEnabled(bool enabled) { outlined = enabled; }
  Color OutlineColor() const { return outlineColor; }
  void SetOutlineColor(Color newColor) { outlineColor = newColor; }

  /// Right after `SetText`: the unwrapped width, and the height when wrapped at the node's width.
  float PreferredWidth();
  float PreferredHeight();
  std::optional<Vec2> PreferredSize() override;
  /// The text as it is laid out in the node's rectangle.
  const TextLayout& CurrentLayout();

  void Draw(Renderer& renderer, const DrawState& state) override;

 protected:
  void OnEnable() override;

 private:
  struct Cached {
    std::string text;
    TextStyle style;
    Vec2 box;
    std::optional<TextLayout> layout;
  };

  void show(std::string newText);
  TextStyle currentStyle() const;
  const TextLayout& layOut(Cached& cached, const TextStyle& style, Vec2 box);

  std::string text;
  std::string key;
  float font = 22;
  float minFont = -1;  // the smallest size that it shrinks to; below 0 for half the size, 0 for never
  Alignment align = Alignment::Center;
  bool wrap = false;
  bool rich = true;
  float lineSpacing = 1;
  bool outlined = true;
  float outline = 2;
  Color outlineColor = Color::FromRgb(0x141630);
  Cached measured;
  Cached drawn;
  FIELDS(text, key, font, minFont, align, wrap, rich, lineSpacing, outlined, outline, outlineColor)
};

}  // namespace vorn
