/*
 * Fills one row of the ranking from the server's data, with a medal picture for ranks 1 to 3 and a
 * plain number below them, and ties the avatar to the climber's profile.
 */
#include "modes/pve/tower/top_item_tower.h"

#include "app/main_game_controller.h"
#include "boot/sprite_atlas_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(TopItemTower)

namespace {

constexpr int kMedals = 3;

}  // namespace

void TopItemTower::InitData(const JsonMap& row, const std::vector<Sprite>& sprites, int maxfloor) {
  const int rank = row.GetInt("top").Value();
  const bool medal = rank <= kMedals;
  topIcon->SetAlpha(medal ? 1 : 0);
  if (medal) topIcon->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("TopItem-top_{}", rank)));
  txtTop->SetText(medal ? "" : std::to_string(rank));
  // The floor is capped at the tower's top: a row with floor 101 and a maxfloor of 100 shows 100.
  txtFloor->SetText(std::to_string(std::min(row.GetInt("floor").Value(), maxfloor)));
  txtPower->SetText(fmt::format("{}", row.GetInt("power_point")));
  txtName->SetText(row.GetString("full_name"));
  userAvatar->InitData(row.GetInt("avatar_id").Value(), fmt::format("{}", row.GetInt("level")), true);
  // The ids are copied into the action, so a later tap does not depend on the row.
  userAvatar->SetActionClick([userId = row.GetString("user_id"), serverId = row.GetInt("server_id").Value()] {
    MainGameController::Instance().ShowProfile(userId, serverId, "tower", {});
  });
}

}  // namespace vorn
