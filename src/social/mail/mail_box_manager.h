#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class MailBoxItem;
class ScrollView;
class Text;
class TimerController;

/// The player's mail: letters, gifts that expire and messages from other players, which can be read, claimed,
/// deleted and answered.
class MailBoxManager : public BasicModule {
 public:
  /// Loads the list again.
  void InitData();

  Ref<MailBoxItem> FindMail(const std::string& idMail) const;
  const std::vector<Ref<MailBoxItem>>& Mails() const { return dicMail; }

 private:
  void OnCreate() override;
  void requestList();
  void onListAnswer(const std::string& result);
  Ref<MailBoxItem> addRow(const JsonMap& record);
  void selectFirst();
  void OnReadMail(const std::string& idMail);
  void onReadAnswer(const std::string& idMail, const std::string& result);
  void showButtons(const MailBoxItem& mail);
  void showContentMail(const MailBoxItem& mail);
  void showGiftState(const MailBoxItem& mail);
  void refreshTexts();
  void startCountdown(int seconds);
  void stopCountdown();
  void showExpired();
  void clearContent();
  void showEmptyView();

  void onReceiveGift();
  void onReceiveAnswer(const std::string& result);
  void onReceiveAllGift();
  void onReceiveAllAnswer(const std::string& result);
  void onDeleteMail();
  void onDeleteAnswer(const std::string& idMail, const std::string& result);
  void removeRow(const std::string& idMail);
  void onDeleteAllMail();
  void onDeleteAllAnswer(const std::string& result);
  void dropRows();
  void onShowMessageBox();
  void onCloseModule();
  bool hasNews() const;

  Ref<Node> transformGiftMail, transformTextMail, transformContainer, transformEmpty, transformExpire, containerGift;
  Ref<Node> prefabMail;
  Ref<Text> txtTitleGift, txtMessageGift, txtSignatureGift, txtTitleText, txtMessageText, txtSignatureText, txtExpire;
  Ref<FadeGroup> fadeGift;
  Ref<Image> imageGiftBg;
  Ref<ScrollView> scrollMail;
  Ref<Button> btnReceive, btnReceiveAll, btnDelete, btnDeleteAll, btnReply, btnClose;
  /// The sender kinds' icons, named "mail_sender_" and the kind's number.
  std::vector<Sprite> resourceIconMail;
  FIELDS(transformGiftMail, transformTextMail, transformContainer, transformEmpty, transformExpire, containerGift,
         prefabMail, txtTitleGift, txtMessageGift, txtSignatureGift, txtTitleText, txtMessageText, txtSignatureText,
         txtExpire, fadeGift, imageGiftBg, scrollMail, btnReceive, btnReceiveAll, btnDelete, btnDeleteAll, btnReply,
         btnClose, resourceIconMail)

  /// In list order.
  std::vector<Ref<MailBoxItem>> dicMail;
  std::string curIdMail;
  std::string strTimeExpire;
  bool canRemoveMail = true;
  bool isReceiving = false;
  /// Whether the list on show came from the server, so that its badge can be judged.
  bool isListLoaded = false;
  Ref<TimerController> timerController;
  ClampedLong timeExpire{};
  int timeRemainExpire = 0;
};

}  // namespace vorn
