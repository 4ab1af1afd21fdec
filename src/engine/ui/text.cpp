#include "engine/ui/text.h"

#include "engine/render/renderer.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/stage.h"

namespace vorn {

REGISTER_COMPONENT(Text)

namespace {

Color greyed(Color color) {
  const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  return {light, light, light, color.a};
}

}  // namespace

void Text::RefreshKeys() {
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<Text>& label : root->GetAllInChildren<Text>()) label->OnEnable();
  }
}

void Text::OnEnable() {
  if (!key.empty()) show(Translate ? Translate(key) : key);
}

void Text::SetText(std::string newText) {
  key.clear();
  show(std::move(newText));
}

void Text::SetKey(std::string newKey) {
  key = std::move(newKey);
  Text::OnEnable();
}

void Text::show(std::string newText) {
  if (text == newText) return;
  text = std::move(newText);
  const Placement& placement = GetNode()->GetPlacement();
  if (placement.fitWidth || placement.fitHeight) GetNode()->MarkLayoutDirty();
}

void Text::SetRich(bool isRich) {
  rich = isRich;
  GetNode()->MarkLayoutDirty();
}

void Text::SetFontSize(float size) {
  font = size;
  GetNode()->MarkLayoutDirty();
}

void Text::SetAlignment(Alignment newAlign) { align = newAlign; }

void Text::SetWrap(bool wraps) {
  wrap = wraps;
  GetNode()->MarkLayoutDirty();
}

TextStyle Text::currentStyle() const {
  const int place = static_cast<int>(align);
  const Placement& placement = GetNode()->GetPlacement();
  const bool fitsItself = placement.fitHeight && (placement.fitWidth || wrap);
  const float smallest = minFont < 0 ? font / 2 : minFont;
  return {.size = font,
          .color = color.WithAlpha(1),
          .outlineColor = outlineColor,
          .outlineWidth = outlined ? outline : 0,
          .horizontal = static_cast<HorizontalAlign>(place % 3),
          .vertical = static_cast<VerticalAlign>(place / 3),
          .wrap = wrap && !placement.fitWidth,
          .rich = rich,
          .lineSpacing = lineSpacing,
          .minSize = fitsItself ? 0 : smallest};
}

const TextLayout& Text::layOut(Cached& cached, const TextStyle& style, Vec2 box) {
  if (!cached.layout || cached.box != box || cached.style != style || cached.text != text) {
    cached = {text, style, box, TextLayout(text, style, box)};
  }
  return *cached.layout;
}

std::optional<Vec2> Text::PreferredSize() {
  TextStyle style = currentStyle();
  style.minSize = 0;
  return layOut(measured, style, {style.wrap ? GetNode()->Size().x : 0, 0}).PreferredSize();
}

float Text::PreferredWidth() { return PreferredSize()->x; }

float Text::PreferredHeight() { return PreferredSize()->y; }

const TextLayout& Text::CurrentLayout() { return layOut(drawn, currentStyle(), GetNode()->Size()); }

void Text::Draw(Renderer& renderer, const DrawState& state) {
  if (text.empty()) return;
  TextStyle style = currentStyle();
  if (grey || state.grey) style.color = greyed(style.color);
  renderer.DrawText(layOut(drawn, style, state.rect.Size()), state.rect, state.matrix,
                    state.tint.WithAlpha(state.tint.a * color.a));
}

}  // namespace vorn
