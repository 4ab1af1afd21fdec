#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "app/chat_notices.h"
#include "engine/anim/tween.h"
#include "engine/scene/input.h"
#include "net/realtime/sfs_chat.h"
#include "social/chat/chat_history.h"

namespace vorn {

class Button;
class ChatEmotion;
class ChatInfo;
class Image;
class ScrollView;
class TextInput;
class Toggle;

/// The panel that slides in from the left and shows one chat channel at a time. Other screens post through it, and the
/// season clocks come with its login.
class ChatController : public BasicModule, public ChatNotices, public InertTaps {
 public:
  enum class StateCollapse { Close, Open, Running };

  /// Starts over from the chat server's answer to a login.
  void InitChat(const RealtimeObject& reply);
  void ExpandChat();
  /// Closes the panel without its slide.
  void CallCollapseChat() { slideOut(0); }
  void ShowMenuChat(bool show) { transformPanel->SetActive(show); }
  /// After the player has left a guild.
  void RemoveChatLogClub();
  StateCollapse StatusCollapse() const { return stateCollapse; }
  /// Switches a channel's unread badge.
  void DispatchNotify(StateChat channel, bool show);
  /// There is nothing to send until something is typed.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  /// The server second of the last post to each channel.
  using PostTimes = std::map<StateChat, int64_t>;

  void OnCreate() override;
  void hideBadges();
  void onChangeChannel(int channel);
  void showChannel(StateChat channel);
  void setGUIByStage();
  void onColapseChat();
  void onCloseChat();
  void slideOut(float seconds);
  void rankOpen();
  void rankClosed();
  void onOpenClub();

  // Cards.
  void receivedChat(const RealtimeObject& record);
  void reloadMessage();
  void addChatInfo(const RealtimeObject& record, bool isReload);
  Ref<ChatInfo> takeCard(const RealtimeObject& record);
  void checkRemoveDuplicate(const RealtimeObject& record);
  void reShowTime();
  void animateEmoji(bool animate);
  void showHints();
  bool isInView(const Ref<ChatInfo>& card) const;

  // Posting.
  void onSendMessage();
  void onShowPanelEmoji();
  void onChoseEmo(const std::string& emojiId);
  bool mayShare(StateChat channel);
  void onSharePet(int petId, StateChat channel);
  void onShareTeam(const JsonMap& lineUp, StateChat channel, int power);

  // Guild news.
  void updateRequestJoinClub(const std::string& guildId, bool requesting);
  void receivedUpdateNotifyChangeMemberGuild(const RealtimeObject& push);
  void receivedUpdateChatStatus(const RealtimeObject& push);

  Ref<Node> transformPanel, transformInput, transformEmoji, notifyNew, hintJoinClub, hintEmpty;
  Ref<ScrollView> scrollRect;
  Ref<TextInput> inputField;
  Ref<Button> btnCollapse, btnSend;
  Ref<Image> imageArrow;
  /// By channel.
  std::vector<Ref<Toggle>> tabs;
  std::vector<Ref<Node>> dicNotifyChannel;
  bool enableQuickSend = true;
  FIELDS(transformPanel, transformInput, transformEmoji, notifyNew, hintJoinClub, hintEmpty, scrollRect, inputField,
         btnCollapse, btnSend, imageArrow, tabs, dicNotifyChannel, enableQuickSend)
  OPERATIONS(onChangeChannel, onColapseChat, onCloseChat, onOpenClub, onSendMessage, onShowPanelEmoji)

  StateChat stateChat = StateChat::All;
  StateCollapse stateCollapse = StateCollapse::Close;
  Tween slide;
  int openOrder = 0;
  ChatHistory dataChat;
  PostTimes recentChat, recentShare;
  /// The cards that are shown, in order.
  std::vector<Ref<ChatInfo>> listChatAllInfo;
  /// Every card ever made, by template name.
  std::map<std::string, std::vector<Ref<ChatInfo>>> dicPool;
  Ref<ChatEmotion> emojiPicker;
};

}  // namespace vorn
