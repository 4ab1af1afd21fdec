/*
 * Draws one island as open, locked or hidden, and passes a tap on it to the map when it may open a
 * lobby. The map calls InitData on each opening, then OnHandleClick on the chosen island as if it
 * had been tapped.
 */
#include "campaign/map/boss_islands.h"

#include "campaign/map/campaign_controller.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/text.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/color_helper.h"

namespace vorn {

REGISTER_COMPONENT(BossIslands)

void BossIslands::OnCreate() {
  SpriteButton::OnCreate();
  // The id comes from the node's name, "Island 7" giving 7, so renaming a node changes its map.
  IslandsId = GameUtilities::ParseStringToInt(Utf8::Replace(GetNode()->Name(), "Island ", "")).Value();
  HandleAction = Bind(this, &BossIslands::OnHandleClick);
  AllowAction = true;
}

void BossIslands::InitData() {
  const bool open = IslandsId <= UserInfo::CurrentMapId || IslandsId == GameStatic::NewMapUnlock;
  const bool openMap = !GameUtilities::GetListCampaignByMapId(UserInfo::CurrentMapDiff, IslandsId).empty();
  for (const Ref<SpriteRenderer>& part : GetNode()->GetAllInChildren<SpriteRenderer>(true)) {
    part->SetColor(open ? ColorHelper::White : ColorHelper::GreyDisable);
  }
  txtName->SetText(fmt::format("{}. {}", IslandsId, GameUtilities::GetMapName(IslandsId)));
  spriteIconLock->SetActive(!open);
  AllowLogic = open;
  // A locked island stays in view if its map has stages at this difficulty, and is hidden
  // otherwise.
  SetActive(open || openMap);
}

bool BossIslands::opensLobby() const {
  const Ref<CampaignController> map = GetNode()->GetInParent<CampaignController>();
  // With the player on map 4 of 10, island 3 opens nothing. On map 11 of 10 the bound drops to 10,
  // so the last island still opens.
  return IslandsId >= std::min(UserInfo::CurrentMapId, map->IslandCount());
}

std::string_view BossIslands::WhyTapInert() const {
  if (!AllowLogic) return "a locked island is greyed under its lock";
  return opensLobby() ? "" : "of the open islands only the current map's opens its lobby";
}

void BossIslands::OnHandleClick() {
  if (opensLobby()) GetNode()->GetInParent<CampaignController>()->OnOpenLobbyCampaign(IslandsId);
}

}  // namespace vorn
