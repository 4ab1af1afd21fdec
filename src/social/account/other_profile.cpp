/*
 * Fills the panel of another player from one server record and lays out that player's team as
 * cards. ShowProfile clears what the last player left, writes the texts and ranks, then sends the
 * line-up through parseLineUp, which fixes the order, to showLineUp, which clones the cards and
 * keeps them by slot key. The label of the main pet follows in a delayed call that looks its card
 * up by that key. The ids and the name stay in fields, because the message button needs them long
 * after the record is gone.
 */
#include "social/account/other_profile.h"

#include <algorithm>

#include "battle/screen/fighter/pet_support.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "core/constants/name_prefab_constant.h"
#include "core/timer_controller.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/assets/bundle.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/vip_icon_title.h"
#include "social/account/top_info_profile.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(OtherProfile)

namespace {

constexpr float kCardScale = 1.3f;
constexpr float kPanelDigits = 0.5f;
constexpr float kLabelDelay = 0.1f;

}  // namespace

// A real guild name is escaped, so that markup in it shows as plain text. The fallback for an
// empty name is localised text and goes in unescaped.
std::string ProfileViews::GuildText(const std::string& guildName) {
  return Localised("profile_guild_name",
                   guildName.empty() ? Localised("profile_guild_name_not_have") : EscapeRichText(guildName));
}

void ProfileViews::ShowRankings(const JsonMap& record, const std::vector<Sprite>& sprites,
                                const Ref<TopInfoProfile>& topPVE, const Ref<TopInfoProfile>& topPVP,
                                const Ref<TopInfoProfile>& topTower, const Ref<TopInfoProfile>& topWinStreakPvp) {
  topPVE->InitData(record.GetDictionary("arena"), sprites);
  topPVP->InitData(record.GetDictionary("arena_pvp"), sprites);
  // The win streak view reads the same "arena_pvp" entry as the PVP view; the record has no
  // separate one for it here.
  topWinStreakPvp->InitData(record.GetDictionary("arena_pvp"), sprites);
  // The floor is a bare number in the record, so it is wrapped in a map of one entry to fit
  // InitData.
  topTower->InitData(JsonMap{{"tower_floor", record.GetInt("tower_floor")}}, sprites);
}

void OtherProfile::OnCreate() {
  btnMessage->OnClick += Bind(this, &OtherProfile::onShowMessage);
  // The template is an optional field: one that is already set wins, and the home bundle is asked
  // only when there is none.
  if (prefabPetSupport) return;
  if (const Shared<Bundle> home = AssetBundleHelper::Instance().GetAssetBundleByName("home")) {
    prefabPetSupport = home->LoadTemplate(NamePrefabConstant::PetSupport);
  }
}

void OtherProfile::ShowProfile(const std::string& shownUserId, int shownServerId, const JsonMap& record) {
  vipIconTitle->SetActive(false);
  // The map must be emptied along with the nodes. Otherwise a record without a line-up would leave
  // the last player's "main" card for placeMainPetLabel to find.
  dicPetSupport.clear();
  GameUtilities::ClearTransform(transformContainLineUp);
  SetActive(true);
  userId = shownUserId;
  serverId = shownServerId;
  // Kept unescaped for the message action; only the text on the panel is escaped.
  userName = record.GetString("full_name");

  const int level = GameUtilities::GetLevelByExp(record.GetLong("exp").Value());
  txtUserName->SetText(EscapeRichText(record.GetString("full_name")));
  txtUserGuild->SetText(ProfileViews::GuildText(record.GetString("guild_name")));
  const ClampedLong elo = ProfileViews::Capped(record.GetDictionary("arena").GetLong("elo"));
  ProfileViews::ShowRankNumber(eloPVE, elo.Value(), sprites, kPanelDigits);
  ProfileViews::ShowRankIcon(eloIcon, GameUtilities::GetNameSpriteEloIcon(static_cast<int>(elo)));
  if (record.ContainsKey("line_up")) showLineUp(record.GetDictionary("line_up"));

  // Hidden until placeMainPetLabel has found a main card, so a team without one shows no label.
  txtMainPet->SetActive(false);
  const ClampedLong eloLive = ProfileViews::Capped(record.GetDictionary("arena_pvp").GetLong("elo"));
  ProfileViews::ShowRankNumber(eloPVP, eloLive.Value(), sprites, kPanelDigits);
  ProfileViews::ShowRankIcon(eloIconPVP, GameUtilities::GetNameSpriteEloIconPVP(static_cast<int>(eloLive)));
  const int floor = record.GetInt("tower_floor").Value();
  ProfileViews::ShowRankNumber(numberFloorTower, floor, sprites, kPanelDigits);
  ProfileViews::ShowRankIcon(iconFloorTower, GameUtilities::GetNameSpriteFloorRank(floor));

  userAvatar->InitData(record.GetInt("avatar_id").Value(), std::to_string(level), true);
  txtPowerPoint->SetText(std::to_string(record.GetLong("power_point").Value()));
  ProfileViews::ShowRankings(record, sprites, topPVE, topPVP, topTower, topWinStreakPvp);
  // The label takes its x from a card cloned just now, so its position is read kLabelDelay later
  // and not within this call.
  StartRoutine(GameUtilities::DelayFunction(kLabelDelay, Bind(this, &OtherProfile::placeMainPetLabel)));
}

JsonMap OtherProfile::parseLineUp(const JsonMap& lineUp) {
  // Works on a copy, since the removal and the new slots below would otherwise change the caller's
  // record.
  const JsonMap slots = lineUp.ShallowCopy();
  if (const JsonList support = slots.GetList("support_pet")) {
    slots.Remove("support_pet");
    // A numbered slot of the same index gives way to the list's pet.
    for (int i = 0; i < support.Count(); ++i) slots.Set(std::to_string(i), support[i]);
  }
  std::vector<std::string> keys = slots.ListKey();
  // Keys sort as text, so digits come before letters. A "support_pet" list of two pets with "main"
  // and "guardian" gives "0", "1", "guardian", "main"; a slot "10" would come before "2".
  std::ranges::sort(keys);
  const JsonMap ordered = JsonMap::New();
  for (const std::string& key : keys) ordered.Set(key, slots.Get(key));
  return ordered;
}

void OtherProfile::showLineUp(const JsonMap& lineUp) {
  const JsonMap ordered = parseLineUp(lineUp);
  for (const auto& [key, value] : ordered) {
    // The guardian has a card of its own type, cloned after the loop, so it ends up behind the
    // pets wherever its key was sorted.
    if (key == "guardian") continue;
    const JsonMap slot = value.AsMap();
    const Ref<Node> node = prefabPetSupport->Clone(transformContainLineUp);
    node->SetScale(kCardScale);
    const Ref<PetSupport> card = node->Get<PetSupport>();
    card->InitData(slot.GetInt("pet_id").Value(), slot.GetInt("star").Value(), slot.GetInt("level").Value(),
                   slot.GetInt("skin").Value(), slot.GetDictionary("equip"));
    dicPetSupport[key] = card;
  }
  const JsonMap guardian = ordered.GetDictionary("guardian");
  if (guardian.IsNullOrEmpty()) return;
  prefabGuardian->Clone(transformContainLineUp)->Get<GuardianItemProfile>()->InitData(guardian);
}

void OtherProfile::placeMainPetLabel() {
  const auto main = dicPetSupport.find("main");
  // Without a "main" slot, or once its card is gone, the label stays hidden.
  if (main == dicPetSupport.end() || !main->second) return;
  const Ref<Node> label = txtMainPet->GetNode();
  // Only x follows the card; the label keeps its own height.
  label->SetPosition({main->second->GetNode()->Position().x, label->Position().y});
  label->SetActive(true);
}

void OtherProfile::onShowMessage() { OnShowMessage(userId, serverId, userName); }

}  // namespace vorn
