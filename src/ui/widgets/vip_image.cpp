/*
 * Shows a VIP level as a number with a badge picture.
 */
#include "ui/widgets/vip_image.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/mark_row.h"

namespace vorn {

REGISTER_COMPONENT(VipImage)

void VipImage::ShowVip(int level) {
  // A level without a sprite keeps the icon as it was, while the number still changes.
  if (const Sprite badge = MarkRow::SpriteAt(SpritesVip, level)) Icon->SetSprite(badge);
  txtLevelVip->SetText(std::to_string(level));
}

}  // namespace vorn
