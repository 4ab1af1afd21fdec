/*
 * Fills a card from a chat record and sizes its node to fit. Show stores the sender and the time,
 * then calls the virtual InitData, whose base version shows a text or an emoji and whose overrides
 * build other kinds of card. The height field left by that step decides the node's size. Reload
 * works only from what is stored, so it can refresh the age and the join button without the
 * record.
 */
#include "social/chat/chat_info.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"
#include "engine/anim/skeleton.h"
#include "engine/render/pictures.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "social/chat/chat_history.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(ChatInfo)

namespace {

constexpr float DELTA_HEIGHT = 20;
constexpr float kEmojiHeight = 120;
constexpr float kNameRowHeight = 30;
constexpr float SPACING = 50;
constexpr int kGuildTagLength = 12;
constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

bool isIn(const RealtimeObject& record, ChatChannel channel) {
  return record.GetInt("channel") == static_cast<int>(channel);
}

// Picks the form by size: 0 is shown as "01" seconds and 59 stays in seconds, while 60 goes to the
// MMSS form, 3600 to HHMM and 86400 to DDHH.
std::string durationText(int seconds) {
  if (seconds < kMinute) return fmt::format("{:02} {}", std::max(seconds, 1), Localised("sec"));
  if (seconds < kHour) return GameUtilities::ConvertSecondToFullMMSS(seconds);
  return seconds < kDay ? GameUtilities::ConvertSecondToFullHHMM(seconds)
                        : GameUtilities::ConvertSecondToFullDDHH(seconds);
}

std::string senderOf(const RealtimeObject& record) {
  if (isIn(record, ChatChannel::System)) return Localised("system");
  return IsOwnRecord(record) ? Localised("me") : EscapeRichText(record.GetString("sender"));
}

std::string guildTagOf(const RealtimeObject& record) {
  const bool isShare = KindOf(record) == Enums::TypeChat::SharePet || KindOf(record) == Enums::TypeChat::ShareTeam;
  const std::string name = record.GetString("guild_name");
  // In the club channel a tag is left out, except on shared pets and teams.
  if (name.empty() || (isIn(record, ChatChannel::Club) && !isShare)) return "";
  // The name is cut before it is escaped, so that the cut cannot split an escape and added
  // characters do not count towards the 12.
  return fmt::format("[{0}]", EscapeRichText(Utf8::Substring(name, 0, kGuildTagLength)));
}

}  // namespace

void ChatInfo::Show(const RealtimeObject& record) {
  userId = record.GetString("user_id");
  serverId = record.GetInt("server_id");
  timeCreated = record.GetLong("time_created");
  // An exception while filling costs only this card: it is hidden and its record logged, and the
  // caller carries on.
  try {
    ShowTime();
    InitData(record);
    // The height is final only after InitData. An emoji card comes to 120 + 30 + 50 = 200.
    GetNode()->SetHeight(GetHeight() + SPACING);
  } catch (const std::exception& error) {
    SetActive(false);
    ServiceHelper::Instance().InsertLogError(
        {}, fmt::format("error_chat_message {} DATA: {}", error.what(), record.ToJson()));
  }
}

float ChatInfo::GetHeight() const { return height + kNameRowHeight; }

void ChatInfo::ShowTime() {
  // The absolute value gives a record stamped ahead of SERVER_TIME a positive age too.
  const double seconds = std::abs(static_cast<double>(GameStatic::SERVER_TIME) - static_cast<double>(timeCreated));
  txtTime->SetText(Localised("time_chat_ago", durationText(TruncToInt(seconds))));
}

void ChatInfo::Reload() {
  ShowTime();
  CheckGUIButtonJoin();
}

void ChatInfo::CacheData(bool show) {
  // isEmoji remembers the last fill, so a card that now holds a text keeps its skeleton off when
  // the panel opens again.
  if (skeletonEmoji) skeletonEmoji->SetActive(show && isEmoji);
}

void ChatInfo::InitData(const RealtimeObject& record) {
  // The system's card has no other look, so there a notice shows as its message.
  isEmoji = KindOf(record) != Enums::TypeChat::Normal && skeletonEmoji;
  if (isEmoji) {
    // For an emoji the message is its id in decimal, just as the picker handed it over.
    showEmoji(ParseNumber<int>(record.GetString("message")).Value());
  } else {
    showMessage(record.GetString("message"));
  }
  CacheData(true);
  // The background covers the content alone; the name row and the spacing are added in Show.
  imageBg->GetNode()->SetHeight(height);
  showSender(record);
}

void ChatInfo::showMessage(const std::string& message) {
  txtMessage->SetText(EscapeRichText(message));
  height = txtMessage->PreferredHeight() + DELTA_HEIGHT;
}

void ChatInfo::showEmoji(int emoId) {
  const std::string name = fmt::format("emotion_{}", emoId);
  // Clears the text that an earlier record may have left on this card.
  txtMessage->SetText("");
  // Id 5 takes the picture "chat_emotion_5" and the looping animation "emotion_5".
  skeletonEmoji->SetSprite(Pictures::Find("chat_" + name));
  skeletonEmoji->Animation()->Play(name, true);
  height = kEmojiHeight;
}

void ChatInfo::showSender(const RealtimeObject& record) {
  const std::string server =
      UtilitiesLog::LogColor("00FFFF", "(" + GameUtilities::GetServerNameById(serverId.Value()) + ")");
  txtSender->SetText(senderOf(record) + server);
  txtGuildName->SetText(guildTagOf(record));
  if (!userAvatar) return;
  // The handler reads userId and serverId when clicked, so a reused card opens the profile of its
  // present sender.
  userAvatar->SetActionClick(Bind(this, &ChatInfo::showUserDetail));
  userAvatar->InitData(record.GetInt("avatar_id").Value(), std::to_string(record.GetInt("level").Value()), false);
}

void ChatInfo::showUserDetail() { MainGameController::Instance().ShowProfile(userId, serverId.Value(), "default", {}); }

}  // namespace vorn
