#pragma once

#include <optional>
#include <string>

#include "core/clamped.h"
#include "core/realtime_object.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Skeleton;
class Text;
class UserAvatar;

/// The card of one chat record: a text or an emoji, and the base of all the other kinds. Cards are used over and over.
class ChatInfo : public Component {
 public:
  /// A card that cannot be filled hides itself.
  void Show(const RealtimeObject& record);
  void ShowTime();
  /// Refreshes what may have changed since the fill.
  void Reload();
  /// An emoji moves only while the panel is open.
  void CacheData(bool show);
  float GetHeight() const;

  // For recruitment notices.
  virtual std::optional<std::string> GetClubId() const { return std::nullopt; }
  virtual void CheckGUIButtonJoin() {}
  virtual void SetGUIButtonJoin(bool active) {}
  virtual void SetGUIButtonCancel(bool active) {}
  virtual void UpdateDataRequesting(bool isRequesting) {}
  virtual void UpdateDataMemberClub(ClampedInt valueChange) {}

 protected:
  virtual void InitData(const RealtimeObject& record);
  /// The name row and the avatar.
  void showSender(const RealtimeObject& record);

  float height = 100;

 private:
  void showMessage(const std::string& message);
  void showEmoji(int emoId);
  void showUserDetail();

  Ref<Text> txtTime, txtMessage, txtSender, txtGuildName;
  Ref<Image> imageBg;
  Ref<UserAvatar> userAvatar;
  Ref<Skeleton> skeletonEmoji;
  FIELDS(txtTime, height)
  OPTIONAL_FIELDS(txtMessage, txtSender, txtGuildName, imageBg, userAvatar, skeletonEmoji)

  bool isEmoji = false;
  std::string userId;
  ClampedInt serverId{};
  ClampedLong timeCreated{};
};

}  // namespace vorn
