/*
 * Each character becomes a sprite name, the sprite fills one slot, and the slots are laid out from
 * the first one by the glyphs' widths. The node is then shifted so that the row is centred, and
 * its parent is scaled. Numbers and levels all go through ShowText.
 */
#include "ui/widgets/number_image.h"

#include "boot/sprite_atlas_helper.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "ui/widgets/mark_row.h"
#include "ui/widgets/string_helper.h"

namespace vorn {

REGISTER_COMPONENT(NumberImage)
REGISTER_COMPONENT(LevelImage)
REGISTER_COMPONENT(UserLevelImage)

namespace {

Sprite glyphOf(char character, const std::string& drawn, const std::vector<Sprite>& sprites,
               const std::string& prefix) {
  const std::string name = prefix + "_" + StringHelper::FormatSpriteString(std::string(1, character));
  const Sprite glyph = sprites.empty() ? Pictures::Find(name) : SpriteAtlasHelper::GetSpriteByName(sprites, name);
  // A missing glyph is only logged, with the whole text and the name that was looked up, and the
  // row is drawn on.
  if (!glyph) {
    Log::Debug("info {}", drawn);
    Log::Debug("nameSprite {}", name);
  }
  return glyph;
}

}  // namespace

void NumberImage::ShowNumber(int64_t value, const std::vector<Sprite>& sprites, const std::string& prefix,
                             const std::string& sign, float spacing, TypeAlign align, float size) {
  ShowText(std::to_string(value), sprites, prefix, sign, spacing, align, size);
}

void NumberImage::ShowText(const std::string& text, const std::vector<Sprite>& sprites, const std::string& prefix,
                           const std::string& sign, float spacing, TypeAlign align, float size) {
  // The sign takes slots as well, one for each character.
  const std::string drawn = sign + text;
  if (drawn.size() > rawImages.size()) Log::Warning("{} is too long for {}", drawn, GetNode()->Path());
  // Characters beyond the slots are dropped from the end.
  const int count = static_cast<int>(std::min(drawn.size(), rawImages.size()));
  MarkRow::ShowFirst(rawImages, count);

  float firstWidth = 0;
  float left = 0;
  float width = 0;
  for (int i = 0; i < count; ++i) {
    const Sprite glyph = glyphOf(drawn[i], drawn, sprites, prefix);
    const Ref<Node> slot = rawImages[i]->GetNode();
    rawImages[i]->SetSprite(glyph);
    slot->SetSize(glyph.Size());
    slot->SetScale(1);
    if (i == 0) {
      firstWidth = glyph.Size().x;
      // The first slot stays where it is and its left edge anchors the row.
      left = slot->LocalPosition().x - firstWidth / 2;
    } else {
      width += spacing;
      // For glyphs of width 10, a spacing of 2 and the first slot at 0, left is -5 and the next
      // slots stand at 12 and 24.
      slot->SetLocalPosition({left + width + glyph.Size().x / 2, slot->LocalPosition().y});
    }
    width += glyph.Size().x;
  }

  const Ref<Node> node = GetNode();
  // In that example the row is 34 wide with its middle at 12, and (10 - 34) / 2 moves the node by
  // -12. The node's scale converts this to the parent's units.
  node->SetLocalPosition({(firstWidth - width) / 2 * node->Scale().x, node->LocalPosition().y});
  if (const Ref<Node> parent = node->Parent()) parent->SetScale(useEditorScale ? scale : size);
}

// The negative spacing pulls the glyphs 3 closer together.
void LevelImage::ShowLevel(int level) { ShowNumber(level, SpritesLevel, "lv", "", -3, TypeAlign::Left, 0.45f); }

void UserLevelImage::ShowLevel(int level) {
  ShowNumber(level, SpritesLevel, "level_gray", "", 3, TypeAlign::Center, 0.35f);
}

}  // namespace vorn
