// The panel's list of cards, and the guild news that changes them.

#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/ui/scroll_view.h"
#include "social/chat/chat_controller.h"
#include "social/chat/chat_info.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Guild recruitment notices are looked up in the history of this channel.
constexpr int kAll = static_cast<int>(ChatChannel::All);
// In seconds. With the server clock at 100, a message stamped 101 leaves it alone and one stamped
// 102 sets it.
constexpr int kClockTolerance = 1;

// The result is both the template's name in the chat bundle and the key of its card pool, so a
// changed string needs a template of that name. The system channel is tested first and overrides
// the kind of message. A pet shared by this player gives "ChatSharePetMe", by someone else
// "ChatSharePetOther".
std::string templateFor(const RealtimeObject& record) {
  using enum Enums::TypeChat;
  if (record.GetInt("channel") == static_cast<int>(ChatChannel::System)) return "ChatSystem";
  const std::string side = IsOwnRecord(record) ? "Me" : "Other";
  switch (KindOf(record)) {
    case NotifyBoss:
      return "ChatNotifyBoss";
    case JoinClub:
      return "ChatJoinClub";
    case NotifyArenaPVE:
      return "ChatNofityArenaPVE";
    case NotifyArenaPVP:
      return "ChatNofityArenaPVP";
    case WorldBoss:
      return "ChatNotifyWorldBoss";
    case ClubWar:
      return "ChatNotifyClubWar";
    case ResultGameClubWar:
      return "ChatInfoResultGameClubWar";
    case SharePet:
      return "ChatSharePet" + side;
    case ShareTeam:
      return "ChatShareTeam" + side;
    default:
      return "ChatInfo" + side;
  }
}

}  // namespace

// Stores the message first, then decides what to show. A card is made only if the message belongs
// to the shown channel and the panel is not closed; otherwise a badge is lit and the card is built
// from the history later.
void ChatController::receivedChat(const RealtimeObject& record) {
  // The server's word to this player alone that its line was not passed on.
  if (record.GetBool("held_back")) return PopupController::Instance().ShowAlertBubble(Localised("chat_held_back"));
  dataChat.Add(record);
  if (stateCollapse == StateCollapse::Close) {
    notifyNew->SetActive(true);
    DispatchNotify(stateChat, true);
  }
  const auto channel = static_cast<StateChat>(record.GetInt("channel"));
  if (channel != stateChat) return DispatchNotify(channel, true);
  reShowTime();
  // ExpandChat rebuilds the cards from the history, so nothing is lost by stopping here.
  if (stateCollapse == StateCollapse::Close) return;
  // Has to come before the new card is added, or the new card would match its own guild and be
  // removed as well.
  checkRemoveDuplicate(record);
  addChatInfo(record, false);
}

void ChatController::reloadMessage() {
  // Switching the old cards off hands them back to their pools, so the loop below can use them
  // again at once.
  for (const Ref<ChatInfo>& card : std::exchange(listChatAllInfo, {})) card->SetActive(false);
  DispatchNotify(stateChat, false);
  for (const RealtimeObject& record : dataChat.Of(static_cast<int>(stateChat))) addChatInfo(record, true);
  scrollRect->SetNormalizedPosition({0, 0});
  showHints();
}

void ChatController::addChatInfo(const RealtimeObject& record, bool isReload) {
  const ClampedLong created = record.GetLong("time_created");
  const bool isOff =
      created > GameStatic::SERVER_TIME + kClockTolerance || created < GameStatic::SERVER_TIME - kClockTolerance;
  // Only a live message may set the clock: history holds old times that would turn it back. A
  // message without a time leaves the clock alone.
  if (!isReload && isOff && record.ContainsKey("time_created"))
    GameStatic::SetClock(GameStatic::SERVER_TIME, created.Value());

  const Ref<ChatInfo> card = takeCard(record);
  card->Show(record);
  // Show may switch the card off; such a card stays in its pool for reuse but is not listed.
  if (card->ActiveSelf()) listChatAllInfo.push_back(card);
  // On a reload, the hints and the scroll position are set once by reloadMessage, after the last
  // card.
  if (isReload) return;
  showHints();
  if (isInView(card)) scrollRect->SetVerticalPosition(0);
}

// Reuses the first switched-off card of the same template and clones a new one only when all are
// in use, so a pool grows no larger than the most cards of its kind in use at once.
Ref<ChatInfo> ChatController::takeCard(const RealtimeObject& record) {
  const std::string name = templateFor(record);
  std::vector<Ref<ChatInfo>>& pool = dicPool[name];
  for (const Ref<ChatInfo>& card : pool) {
    if (card->ActiveSelf()) continue;
    // A reused card still has its old place among its siblings and must move to the end to appear
    // as the newest.
    card->GetNode()->SetAsLastSibling();
    card->SetActive(true);
    return card;
  }
  const Ref<Node> prefab = AssetBundleHelper::Instance().GetAssetBundleByName("chat")->LoadTemplate(name);
  return pool.emplace_back(PrefabsHelper::CloneGameObject(prefab, scrollRect->Content())->Get<ChatInfo>());
}

/// False while the player has scrolled up to read older messages.
bool ChatController::isInView(const Ref<ChatInfo>& card) const {
  // Compares the card's top edge with the lower edge of the view, with one unit to spare: for a
  // view that starts at 200, a top at 199 counts as in view and one at 198 does not.
  return card->GetNode()->ScreenRect().Max().y + 1 >= scrollRect->Viewport()->ScreenRect().y;
}

// Keeps one recruitment card per guild on show by removing the older one. Messages that are not
// recruitment have no guild here and change nothing.
void ChatController::checkRemoveDuplicate(const RealtimeObject& record) {
  const std::optional<std::string> guild = RecruitingGuildOf(record);
  if (!guild) return;
  std::erase_if(listChatAllInfo, [&](const Ref<ChatInfo>& card) {
    if (card->GetClubId() != guild) return false;
    // Measured before the card is switched off, while it still has its place in the list.
    const bool wasInView = isInView(card);
    card->SetActive(false);
    if (wasInView) scrollRect->SetVerticalPosition(0);
    return true;
  });
}

void ChatController::reShowTime() {
  for (const Ref<ChatInfo>& card : listChatAllInfo) card->Reload();
}

void ChatController::animateEmoji(bool animate) {
  for (const Ref<ChatInfo>& card : listChatAllInfo) card->CacheData(animate);
}

void ChatController::showHints() {
  // The two hints never show together: in the guild channel without a guild, only the hint to join
  // one appears, even when the list is empty.
  const bool needsGuild = stateChat == StateChat::Club && UserInfo::ClubId().empty();
  hintJoinClub->SetActive(needsGuild);
  hintEmpty->SetActive(listChatAllInfo.empty() && !needsGuild);
}

void ChatController::updateRequestJoinClub(const std::string& guildId, bool requesting) {
  // The stored notice is changed along with the cards, because a later reload builds its cards
  // from the stored one.
  if (const RealtimeObject notice = dataChat.FindRecruitment(kAll, guildId)) {
    notice.GetObject("data").PutBool("requesting", requesting);
  }
  for (const Ref<ChatInfo>& card : listChatAllInfo) {
    if (card->GetClubId() == guildId) card->UpdateDataRequesting(requesting);
  }
}

void ChatController::receivedUpdateNotifyChangeMemberGuild(const RealtimeObject& push) {
  const std::string guildId = push.GetString("club_id");
  // A difference, not a total: a quantity of 20 with a change of -1 becomes 19. The cards receive
  // the same difference and must each get it once.
  const ClampedInt change = push.GetInt("value_change");
  if (const RealtimeObject notice = dataChat.FindRecruitment(kAll, guildId)) {
    const RealtimeObject guild = notice.GetObject("data").GetObject("info_guild");
    guild.PutInt("quantity", (guild.GetInt("quantity") + change).Value());
  }
  for (const Ref<ChatInfo>& card : listChatAllInfo) {
    if (card->GetClubId() == guildId) card->UpdateDataMemberClub(change);
  }
}

// Being removed from a guild clears the guild and its messages and moves the panel to the All
// channel. Joining one hides the join and cancel buttons on the cards on show. Other types are
// only logged.
void ChatController::receivedUpdateChatStatus(const RealtimeObject& push) {
  Log::Debug("{}", push.ToJson());
  if (push.GetString("type") == "kick_member") {
    UserInfo::SetClubId("");
    UserInfo::ClubName.clear();
    RemoveChatLogClub();
  } else if (push.GetString("type") == "join_guild") {
    UserInfo::SetClubId(push.GetString("club_id"));
    UserInfo::ClubName = push.GetString("guild_name");
    for (const Ref<ChatInfo>& card : listChatAllInfo) {
      card->SetGUIButtonJoin(false);
      card->SetGUIButtonCancel(false);
    }
    // The guild id has just changed, so the hint to join a guild may have to go.
    showHints();
  }
}

}  // namespace vorn
