/*
 * Runs one row of the mail list: its title, icon, read state and the time left to take its gift.
 * InitData fills the row and chooses between a countdown, the expired label and neither. Select
 * marks the row and reports its id through OnClickMail. UpdateReaded and UpdateReceiveGift then
 * record what has changed, in the stored record as well as in the fields, so the two stay in step.
 */
#include "social/mail/mail_box_item.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/views.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(MailBoxItem)

namespace {

constexpr Color kReadTitle{0.5f, 0.5f, 0.5f, 1};
constexpr Color kUnreadTitle = Color::FromBytes(0, 225, 255);

}  // namespace

std::string ExpiredText() { return "<color=red>" + Localised("expired") + "</color>"; }

void MailBoxItem::OnCreate() { btnMail->OnClick += Bind(this, &MailBoxItem::onClickItemMail); }

void MailBoxItem::InitData(const JsonMap& record) {
  timeExpire = ClampedLong(kUnset);
  idMail = record.GetString("id");
  dataGift = record.GetDictionary("gift");
  isRead = record.GetInt("is_read");
  isReceive = record.GetInt("is_receive");
  dataMail = record;
  txtTitle->SetText(EscapeRichText(record.GetString("title")));
  txtDate->SetText(record.GetString("created_date"));
  transformExpire->SetActive(false);
  isExpire = false;

  // A time left beyond an int's seconds is read whole, so that a gift that far from expiring is not taken for expired.
  const ClampedLong remaining = record.GetLong("expire_time");
  timeRemainExpire = static_cast<int>(remaining);
  // The record gives the seconds left, which become a server time here: 3600 left at 1000 gives
  // 4600. A negative value is kept, and the test below then shows neither a countdown nor the
  // expired label.
  timeExpire = remaining < 0 ? remaining : remaining + GameStatic::SERVER_TIME;
  if (IsHaveGift() && !IsReceiveGift() && timeExpire > 0) {
    // Zero seconds left counts as expired already.
    timeRemainExpire < 1 ? showExpired() : startCountdown();
  }
  ShowReadState();
}

void MailBoxItem::SetIcon(const Sprite& icon) {
  imageIcon->SetActive(static_cast<bool>(icon));
  imageIcon->SetSprite(icon);
  // The size comes from the picture, so this follows SetSprite; the scale then shows it at 80
  // percent.
  imageIcon->SetNativeSize();
  imageIcon->GetNode()->SetScale(0.8f);
  ShowReadState();
}

void MailBoxItem::SetSelected(bool isSelected) {
  selected = isSelected;
  imageBg->SetSprite(selected ? sprSelected : sprNormal);
}

void MailBoxItem::ShowReadState() { paint(IsReaded()); }

void MailBoxItem::paint(bool grey) {
  txtTitle->SetColor(grey ? kReadTitle : kUnreadTitle);
  for (const Ref<Image>& image : {imageBg, imageIcon}) {
    grey ? GameExtension::GrayColor(image) : GameExtension::NormalColor(image);
  }
}

void MailBoxItem::onClickItemMail() { Select(); }

void MailBoxItem::Select() {
  PlayButtonSound();
  SetSelected(true);
  // Greys the row at once, without waiting for UpdateReaded to set isRead.
  paint(true);
  OnClickMail(idMail);
}

Enums::TypeMail MailBoxItem::SenderType() const { return static_cast<Enums::TypeMail>(dataMail.GetInt("sender_type")); }

void MailBoxItem::UpdateReaded() {
  dataMail.Set("is_read", 1);
  isRead = ClampedInt(1);
}

void MailBoxItem::UpdateReceiveGift() {
  dataMail.Set("is_receive", 1);
  isReceive = ClampedInt(1);
  transformExpire->SetActive(false);
  // A countdown left running would end in showExpired and bring the label back on a gift already
  // taken.
  stopCountdown();
}

void MailBoxItem::startCountdown() {
  // An existing timer is used again, so a row has at most one.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  transformExpire->SetActive(true);
  timerController->InitTimer(
      timeRemainExpire,
      [label = txtExpire](int seconds) { label->SetText(GameUtilities::ConverSecondToDays(seconds)); },
      Bind(this, &MailBoxItem::showExpired));
}

// Reached from InitData when the time is already up, and from the timer when it runs out.
void MailBoxItem::showExpired() {
  transformExpire->SetActive(true);
  txtExpire->SetText(ExpiredText());
  timeExpire = ClampedLong{};
  isExpire = true;
}

void MailBoxItem::stopCountdown() {
  // The field is emptied as the timer is destroyed, so a second call does nothing and
  // startCountdown makes a new one.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
}

}  // namespace vorn
