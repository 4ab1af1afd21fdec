#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/realtime_object.h"

namespace vorn {

Enums::TypeChat KindOf(const RealtimeObject& record);
bool IsOwnRecord(const RealtimeObject& record);
/// The guild that a recruitment notice is for; none for any other record.
std::optional<std::string> RecruitingGuildOf(const RealtimeObject& record);

/// The latest chat records of each channel, oldest first. A guild's recruitment notice replaces its older ones.
class ChatHistory {
 public:
  void Add(const RealtimeObject& record);
  const std::vector<RealtimeObject>& Of(int channel) { return channels[channel]; }
  void Forget(int channel) { channels.erase(channel); }
  /// Absent when the channel has no notice of that guild.
  RealtimeObject FindRecruitment(int channel, const std::string& guildId);

 private:
  std::map<int, std::vector<RealtimeObject>> channels;
};

}  // namespace vorn
