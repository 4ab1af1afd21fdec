/*
 * Files each record under its channel, lets a new recruitment notice replace that guild's older
 * ones, and trims the list to the configured limit. Add and FindRecruitment both recognise a
 * notice through RecruitingGuildOf, so they agree on which records count.
 */
#include "social/chat/chat_history.h"

#include "app/chat_notices.h"
#include "core/player/user_info.h"

namespace vorn {

Enums::TypeChat KindOf(const RealtimeObject& record) { return static_cast<Enums::TypeChat>(record.GetInt("type")); }

bool IsOwnRecord(const RealtimeObject& record) {
  return record.GetString("user_id") == UserInfo::UserId && record.GetInt("server_id") == UserInfo::ServerId;
}

std::optional<std::string> RecruitingGuildOf(const RealtimeObject& record) {
  const std::string id = record.GetObject("data").GetObject("info_guild").GetString("id");
  return KindOf(record) == Enums::TypeChat::JoinClub && !id.empty() ? std::optional(id) : std::nullopt;
}

void ChatHistory::Add(const RealtimeObject& record) {
  std::vector<RealtimeObject>& records = channels[record.GetInt("channel").Value()];
  if (const auto guild = RecruitingGuildOf(record)) {
    // This must come before the push, because the new record names the same guild and would be
    // erased too.
    std::erase_if(records, [&](const RealtimeObject& older) { return RecruitingGuildOf(older) == guild; });
  }
  records.push_back(record);
  // The difference is signed: with a limit of 100, 103 records lose the 3 oldest, while 40 give
  // -60 and lose none.
  const auto surplus = std::ssize(records) - std::max(ChatNotices::LIMIT_CHAT, 0);
  if (surplus > 0) records.erase(records.begin(), records.begin() + surplus);
}

RealtimeObject ChatHistory::FindRecruitment(int channel, const std::string& guildId) {
  for (const RealtimeObject& record : Of(channel)) {
    // An empty optional equals no string, so ordinary records never match, even for an empty
    // guildId.
    if (RecruitingGuildOf(record) == guildId) return record;
  }
  return {};
}

}  // namespace vorn
