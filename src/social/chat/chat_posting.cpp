// What the player posts: texts, emoji, pets and teams.

#include "app/screen_opener.h"
#include "boot/language_helper.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "social/chat/chat_controller.h"
#include "social/chat/chat_emotion.h"
#include "ui/popup_controller.h"

namespace vorn {

// ChatEmotion is written wholly in its header, so it is registered here, in the source file that
// clones it.
REGISTER_COMPONENT(ChatEmotion)

namespace {

// Counted for each channel, and separately for messages and for shares, which keep their times in
// different maps.
constexpr int kSecondsBetweenPosts = 10;

bool lacksGuildFor(ChatChannel channel) { return channel == ChatChannel::Club && UserInfo::ClubId().empty(); }

/// True, and the wait starts over, when the last post was long enough ago; otherwise says how long is left.
bool checkSpam(std::map<ChatChannel, int64_t>& recent, ChatChannel channel) {
  if (channel == ChatChannel::System) return true;
  // After a post at 1000, a try at 1004 has 6 seconds left and is refused, and one at 1010 has 0
  // left and passes. A channel without a post reads as 0, which is long past.
  const int64_t secondsLeft = recent[channel] + kSecondsBetweenPosts - GameStatic::SERVER_TIME;
  if (secondsLeft > 0) {
    PopupController::Instance().ShowAlertBubble(Localised("message_so_fast", secondsLeft));
    return false;
  }
  // Only an accepted post restarts the wait; a refused try leaves the old time in place.
  recent[channel] = GameStatic::SERVER_TIME;
  return true;
}

}  // namespace

// The message shows only when the server sends it back.
std::string_view ChatController::WhyTapInertBelow(const Node& control) const {
  if (&control != btnSend->GetNode().Get() || !inputField->GetText().empty()) return {};
  return "there is nothing to send until something is typed";
}

void ChatController::onSendMessage() {
  const std::string text = inputField->GetText();
  // The empty text is tested first, so that a tap with nothing typed neither starts the wait nor
  // shows the bubble.
  if (text.empty() || !checkSpam(recentChat, stateChat)) return;
  inputField->SetText("");
  if (!lacksGuildFor(stateChat))
    SFSChat::API->SendChat(LanguageHelper::CheckBadWord(text), stateChat, Enums::TypeChat::Normal);
}

void ChatController::onShowPanelEmoji() {
  transformEmoji->SetActive(true);
  // The picker is cloned on the first opening and then kept. It switches itself off after a
  // choice, so each opening has to switch it on again.
  if (!emojiPicker) {
    emojiPicker = CloneScreen("chat", "ChatEmotion", transformEmoji)->Get<ChatEmotion>();
    emojiPicker->OnChose = Bind(this, &ChatController::onChoseEmo);
  }
  emojiPicker->SetActive(true);
}

void ChatController::onChoseEmo(const std::string& emojiId) {
  if (!checkSpam(recentChat, stateChat) || lacksGuildFor(stateChat)) return;
  // The id travels as the message, and the receiving card parses it back into a number.
  SFSChat::API->SendChat(emojiId, stateChat, Enums::TypeChat::Emoji);
}

bool ChatController::mayShare(StateChat channel) {
  // The guild is checked first, so that a share refused for want of one does not start the wait.
  if (lacksGuildFor(channel) || !checkSpam(recentShare, channel)) return false;
  PopupController::Instance().ShowAlertBubble(Localised("share_success"));
  return true;
}

void ChatController::onSharePet(int petId, StateChat channel) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId);
  // The pet is looked up before mayShare, which already starts the wait and announces success. A
  // new check belongs before that call too.
  if (!pet || !mayShare(channel)) return;
  const RealtimeObject data = pet->ToDictionary().ToSFSObject().PutInt("power_point", pet->GetPower());
  SFSChat::API->SendChat("", channel, Enums::TypeChat::SharePet, data);
}

void ChatController::onShareTeam(const JsonMap& lineUp, StateChat channel, int power) {
  if (!mayShare(channel)) return;
  // The keys "line_up" and "power_point" are the ones ChatNotifyShareTeam reads, so both ends must
  // change together.
  SFSChat::API->SendChat("", channel, Enums::TypeChat::ShareTeam,
                         {{"line_up", lineUp.ToSFSObject()}, {"power_point", power}});
}

}  // namespace vorn
