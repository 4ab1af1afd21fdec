#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"
#include "engine/ui/image.h"

namespace vorn {

class Button;
class Text;
class TimerController;

/// What the row and the screen show once a gift can no longer be claimed.
std::string ExpiredText();

/// One mail of the mailbox: its title, date, sender's kind and, for a gift, the time left to claim it.
class MailBoxItem : public Component, public InertTaps {
 public:
  /// The end time of a gift that has not been given one yet.
  static constexpr int64_t kUnset = -2;

  /// The selection, with the mail's id.
  Action<const std::string&> OnClickMail;

  void InitData(const JsonMap& record);
  void SetIcon(const Sprite& icon);
  /// The selected or the normal background.
  void SetSelected(bool selected);
  /// Selects the row as a tap on it does: the selected background, grey, and the selection action.
  void Select();
  /// Grey when read, cyan while unread.
  void ShowReadState();
  void UpdateReaded();
  void UpdateReceiveGift();

  const std::string& IDMail() const { return idMail; }
  bool IsReaded() const { return isRead == 1; }
  bool IsReceiveGift() const { return isReceive == 1; }
  bool IsExpire() const { return isExpire; }
  ClampedLong TimeExpire() const { return timeExpire; }
  bool IsHaveGift() const { return !dataGift.IsNullOrEmpty(); }
  Enums::TypeMail SenderType() const;
  std::string SenderID() const { return dataMail.GetString("sender_id"); }
  /// As the sender wrote it: rich-text tags in it are no tags.
  std::string SenderName() const { return dataMail.GetString("full_name"); }
  int ServerID() const { return dataMail.GetInt("server_id").Value(); }
  std::string MailTitle() const { return dataMail.GetString("title"); }
  const JsonMap& GetDataGiftItem() const { return dataGift; }
  const JsonMap& getDataMail() const { return dataMail; }
  /// A tap on a mail shows it, and the selected one is shown already.
  std::string_view WhyTapInert() const override {
    return selected ? "a tap on a mail shows it, and this one is shown already" : "";
  }

 private:
  void OnCreate() override;
  void onClickItemMail();
  void paint(bool grey);
  void startCountdown();
  void showExpired();
  void stopCountdown();

  Ref<Button> btnMail;
  Ref<Text> txtTitle, txtDate, txtExpire;
  Ref<Image> imageBg, imageIcon;
  Ref<Node> transformExpire;
  Sprite sprNormal, sprSelected;
  FIELDS(btnMail, txtTitle, txtDate, txtExpire, imageBg, imageIcon, transformExpire, sprNormal, sprSelected)

  std::string idMail;
  JsonMap dataGift, dataMail;
  ClampedInt isRead{}, isReceive{};
  bool isExpire = false;
  bool selected = false;
  ClampedLong timeExpire{kUnset};
  int timeRemainExpire = 0;
  Ref<TimerController> timerController;
};

}  // namespace vorn
