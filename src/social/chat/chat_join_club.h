/*
 * Declares the recruitment card, which gives a body to the join hooks that do nothing in ChatInfo,
 * so that callers can use them on a card of whatever kind.
 */
#pragma once

#include "social/chat/chat_info.h"

namespace vorn {

class Button;
class LogoGuild;

/// A guild's recruitment notice, from which the player can ask to join it.
class ChatJoinClub : public ChatInfo {
 public:
  // Holds a value even before the first fill, when the id is still an empty string.
  std::optional<std::string> GetClubId() const override { return clubId; }
  void CheckGUIButtonJoin() override;
  void SetGUIButtonJoin(bool active) override;
  void SetGUIButtonCancel(bool active) override;
  void UpdateDataRequesting(bool isRequesting) override;
  void UpdateDataMemberClub(ClampedInt valueChange) override;

 private:
  void OnCreate() override;
  void InitData(const RealtimeObject& record) override;
  void onJoinClub();
  void onCancelJoin();

  Ref<Text> txtMember, txtInfo, txtDesc;
  Ref<LogoGuild> logoGuild;
  Ref<Button> btnJoin, btnCancel;
  FIELDS(txtMember, txtInfo, txtDesc, logoGuild, btnJoin, btnCancel)

  std::string clubId;
  ClampedInt quantity{};
  ClampedInt maxQuantity{};
  // Kept from the last update, because Reload checks the join button without a record at hand.
  bool requesting = false;
};

}  // namespace vorn
