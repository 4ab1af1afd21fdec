/*
 * Shows a guild's recruitment notice and sends the player's request to join it, or the withdrawal
 * of one. InitData fills the card and ends in the same Update methods that serve later changes, so
 * the buttons and the member count follow one set of rules. Answers go to ChatNotices by guild id
 * and do not touch the card directly.
 */
#include "social/chat/chat_join_club.h"

#include "app/chat_notices.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/whole_numbers.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "guild/logo_guild.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(ChatJoinClub)

namespace {

// By the time of the answer the card may show another guild, so the panel finds the right record and card.
void onAnswer(const std::string& clubId, bool asksToJoin, const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    // Code 1 means the server accepted. A refused request shows the server's message, while a
    // refused withdrawal stays silent.
    ChatNotices::OnRequestJoinClub(clubId, asksToJoin);
  } else if (asksToJoin) {
    PopupController::Instance().ShowAlertBubble(answer.GetString("msg"));
  }
}

}  // namespace

void ChatJoinClub::OnCreate() {
  btnJoin->OnClick = Bind(this, &ChatJoinClub::onJoinClub);
  btnCancel->OnClick = Bind(this, &ChatJoinClub::onCancelJoin);
}

void ChatJoinClub::InitData(const RealtimeObject& record) {
  const RealtimeObject data = record.GetObject("data");
  const RealtimeObject guild = data.GetObject("info_guild");
  clubId = guild.GetString("id");
  quantity = guild.GetInt("quantity");
  maxQuantity = guild.GetInt("max_quantity");
  txtDesc->SetText(EscapeRichText(data.GetString("content")));
  txtInfo->SetText(Localised("chat_notify_join_club_info", EscapeRichText(guild.GetString("name"))));
  logoGuild->InitFrom(guild);
  // A change of zero only writes the text, so both quantities must be read before it.
  UpdateDataMemberClub(ClampedInt{});
  UpdateDataRequesting(data.GetBool("requesting"));
}

// Joining is offered only to a player without a guild who has no request pending here.
void ChatJoinClub::CheckGUIButtonJoin() { SetGUIButtonJoin(UserInfo::ClubId().empty() && !requesting); }

void ChatJoinClub::SetGUIButtonJoin(bool active) { btnJoin->SetActive(active); }

void ChatJoinClub::SetGUIButtonCancel(bool active) { btnCancel->SetActive(active); }

void ChatJoinClub::UpdateDataRequesting(bool isRequesting) {
  requesting = isRequesting;
  SetGUIButtonCancel(requesting && UserInfo::ClubId().empty());
  CheckGUIButtonJoin();
}

void ChatJoinClub::UpdateDataMemberClub(ClampedInt valueChange) {
  // The argument is a difference and not a total: 29 members and a change of 1 give 30.
  quantity += valueChange;
  txtMember->SetText(fmt::format("{0}/{1}", quantity, maxQuantity));
}

void ChatJoinClub::onJoinClub() {
  // std::bind_front copies clubId, so refilling the card does not alter the id that the answer is
  // matched with.
  ServiceHelper::Instance().Waited().OnRequestJoinGuild(std::bind_front(onAnswer, clubId, true), clubId);
}

void ChatJoinClub::onCancelJoin() {
  ServiceHelper::Instance().Waited().OnCancelJoinGuild(std::bind_front(onAnswer, clubId, false), clubId);
}

}  // namespace vorn
