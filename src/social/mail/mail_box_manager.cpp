/*
 * Drives the mailbox screen from list to reading pane. InitData wipes the view and asks the server
 * for the list; the answer builds one row per record and selects the first. Selecting a row comes
 * back as OnReadMail, which stores the id in curIdMail, sets the buttons and fills either the gift
 * or the text layout. The claim, delete and reply buttons act on that stored id. Claim-all and
 * delete-all drop the rows and request the list again, and closing passes the unread-or-claimable
 * state on to the home screen.
 */
#include "social/mail/mail_box_manager.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "core/vorn_logger.h"
#include "engine/anim/tween.h"
#include "engine/base/log.h"
#include "engine/render/text_layout.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "social/mail/mail_box_item.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(MailBoxManager)

namespace {

constexpr float kShortestBody = 50;
constexpr float kBodyMargin = 10;
constexpr float kClaimedAlpha = 0.5f;
constexpr float kRemoveSeconds = 0.4f;

JsonMap parse(const std::string& result) { return GameUtilities::ParseStringToDictionary(result); }

void showRefusal(const JsonMap& answer) { PopupController::Instance().ShowAlertBubble(answer.GetString("msg")); }

/// A body as tall as its text, and never less than a few lines' room.
void fitBody(const Ref<Text>& body, const Ref<Text>& title) {
  // The margin is added before the floor applies: a text 30 high gives max(50, 40) = 50, one 90
  // high gives 100.
  body->GetNode()->SetHeight(std::max(kShortestBody, body->PreferredHeight() + kBodyMargin));
  title->GetNode()->SetHeight(title->PreferredHeight());
}

}  // namespace

// The handlers are added here and not in InitData, because InitData can run again on the same
// screen and += would then stack a second handler on a button.
void MailBoxManager::OnCreate() {
  btnReceive->OnClick += Bind(this, &MailBoxManager::onReceiveGift);
  btnReceiveAll->OnClick += Bind(this, &MailBoxManager::onReceiveAllGift);
  btnDelete->OnClick += Bind(this, &MailBoxManager::onDeleteMail);
  btnDeleteAll->OnClick += Bind(this, &MailBoxManager::onDeleteAllMail);
  btnReply->OnClick += Bind(this, &MailBoxManager::onShowMessageBox);
  btnClose->OnClick += Bind(this, &MailBoxManager::onCloseModule);
}

void MailBoxManager::InitData() {
  strTimeExpire = Localised("expire_on");
  // Runs while the old rows are still in dicMail, so the empty view is judged by them;
  // onListAnswer judges it again once the new rows are in.
  clearContent();
  isReceiving = false;
  dropRows();
  requestList();
}

void MailBoxManager::requestList() {
  ServiceHelper::Instance().Waited().OnGetDataMailBox(Bind(this, &MailBoxManager::onListAnswer));
}

void MailBoxManager::onListAnswer(const std::string& result) {
  SetActive(true);
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return showRefusal(answer);
  const Action<> close = Bind(this, &MailBoxManager::onCloseModule);
  // Claim-all and delete-all load the list again and pass through here, so the back action is
  // taken off before it is added; otherwise it would pile up with each load.
  removeActionBack(close);
  AddActionBack(close);
  MainGameController::Instance().HideInfoUser();
  dropRows();
  // Must follow dropRows, which resets the flag. A refused answer returns earlier and leaves it
  // false, so closing then doesn't touch the home badge.
  isListLoaded = true;
  for (const JsonMap& record : answer.GetDictionary("data").GetList("inbox").Maps()) dicMail.push_back(addRow(record));
  showEmptyView();
  scrollMail->SetVerticalPosition(1);
  // Comes after the loop because selecting a row leads to OnReadMail, which looks the id up in
  // dicMail and does nothing for a row that isn't there yet.
  selectFirst();
}

Ref<MailBoxItem> MailBoxManager::addRow(const JsonMap& record) {
  const Ref<MailBoxItem> row = prefabMail->Clone(transformContainer)->Get<MailBoxItem>();
  row->InitData(record);
  row->OnClickMail = Bind(this, &MailBoxManager::OnReadMail);
  const std::string icon = "mail_sender_" + std::to_string(record.GetInt("sender_type").Value());
  row->SetIcon(SpriteAtlasHelper::GetSpriteByName(resourceIconMail, icon));
  return row;
}

void MailBoxManager::selectFirst() {
  if (dicMail.empty()) return clearContent();
  dicMail.front()->Select();
}

// Searches in list order, so the first row wins if two share an id. Callers must expect null: the
// answers arrive later, when the rows may have been dropped or reloaded.
Ref<MailBoxItem> MailBoxManager::FindMail(const std::string& idMail) const {
  for (const Ref<MailBoxItem>& row : dicMail) {
    if (row && row->IDMail() == idMail) return row;
  }
  return nullptr;
}

void MailBoxManager::OnReadMail(const std::string& idMail) {
  const Ref<MailBoxItem> mail = FindMail(idMail);
  if (!mail) return;
  curIdMail = idMail;
  // Deleting is allowed again as soon as a mail is selected; onDeleteMail clears this flag when it
  // sends its request.
  canRemoveMail = true;
  for (const Ref<Button>& button : {btnReceive, btnDelete, btnReply}) button->SetActive(false);
  if (!mail->IsReaded()) {
    // Sent without the waiting overlay, so the player can pick another mail before the answer
    // comes. The id is bound to the callback for that reason: curIdMail may name a different mail
    // by then.
    ServiceHelper::Instance().OnReadMailBox(Bind(this, &MailBoxManager::onReadAnswer, idMail), idMail);
  }
  // Must precede showContentMail, which can reach showExpired and swap the claim button for the
  // delete button; the other order would undo that swap.
  showButtons(*mail);
  showContentMail(*mail);
  // Select has already painted the chosen row, so it is skipped. The others lose the selected
  // background and return to their read colour, cyan if still unread.
  for (const Ref<MailBoxItem>& row : dicMail) {
    if (row == mail) continue;
    row->SetSelected(false);
    row->ShowReadState();
  }
}

void MailBoxManager::onReadAnswer(const std::string& idMail, const std::string& result) {
  Log::Debug("đã đọc {}", result);
  if (const Ref<MailBoxItem> mail = FindMail(idMail)) mail->UpdateReaded();
}

void MailBoxManager::showButtons(const MailBoxItem& mail) {
  // Claim and delete exclude each other: an open gift shows only claim, and once it is claimed or
  // expired, or for a mail without a gift, only delete shows.
  const bool claimable = mail.IsHaveGift() && !mail.IsReceiveGift() && !mail.IsExpire();
  btnReceive->SetActive(claimable);
  btnDelete->SetActive(!claimable);
  btnReply->SetActive(mail.SenderType() == Enums::TypeMail::Message);
}

void MailBoxManager::showContentMail(const MailBoxItem& mail) {
  // Hidden for every mail first; only a running countdown or an expired gift brings it back, in
  // showGiftState.
  transformExpire->SetActive(false);
  const JsonMap& record = mail.getDataMail();
  const bool gift = mail.IsHaveGift();
  transformGiftMail->SetActive(gift);
  transformTextMail->SetActive(!gift);
  const Ref<Text> title = gift ? txtTitleGift : txtTitleText;
  const Ref<Text> body = gift ? txtMessageGift : txtMessageText;
  title->SetText(EscapeRichText(record.GetString("title")));
  body->SetText(EscapeRichText(record.GetString("message")));
  if (gift) {
    txtSignatureGift->SetText(EscapeRichText(record.GetString("sender_id")));
    // The container is shared by all gift mails, so the items of the previous one must go before
    // new ones are added.
    GameUtilities::ClearTransform(containerGift);
    GiftManager::Instance().ShowItemGift(mail.GetDataGiftItem(), containerGift);
    showGiftState(mail);
  } else {
    std::string signature = EscapeRichText(record.GetString("full_name"));
    const std::string server = GameUtilities::GetServerNameById(mail.ServerID());
    // The server is named only when it differs from the player's own and has a name: "Mira" from
    // server "S7" is signed "Mira(S7)", but plain "Mira" for a reader on the same server.
    if (mail.ServerID() != UserInfo::ServerId && !server.empty()) signature += "(" + EscapeRichText(server) + ")";
    txtSignatureText->SetText(signature);
  }
  // Needs the new texts in place, as the heights are measured from them.
  fitBody(body, title);
  StartRoutine(GameUtilities::DelayFunction(Bind(this, &MailBoxManager::refreshTexts)));
}

void MailBoxManager::showGiftState(const MailBoxItem& mail) {
  // The timer writes to the one shared label, so the countdown of the gift shown before has to end
  // first.
  stopCountdown();
  if (mail.IsReceiveGift()) {
    fadeGift->SetAlpha(kClaimedAlpha);
    GameExtension::GrayColor(imageGiftBg);
    return;
  }
  // Undoes the dimming that a claimed or expired gift shown earlier may have left on the shared
  // views.
  fadeGift->SetAlpha(1);
  GameExtension::NormalColor(imageGiftBg);
  timeExpire = mail.TimeExpire();
  // A positive value is an end time, and it has expired once the seconds left fall below 0. Of the
  // rest, -2 (kUnset) shows no expiry line at all, while 0 or -1 counts as expired.
  if (timeExpire > 0) {
    const int remaining = SecondsUntil(timeExpire.Value());
    remaining < 0 ? showExpired() : startCountdown(remaining);
  } else if (timeExpire != MailBoxItem::kUnset) {
    showExpired();
  }
}

void MailBoxManager::refreshTexts() {
  for (const Ref<Text>& body : {txtMessageGift, txtMessageText}) body->SetText(body->GetText() + " ");
  for (const Ref<Text>& title : {txtTitleGift, txtTitleText}) title->SetText(title->GetText());
}

void MailBoxManager::startCountdown(int seconds) {
  timeRemainExpire = seconds;
  // One timer is created on first use and started again for later gifts.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  transformExpire->SetActive(true);
  timerController->InitTimer(
      seconds,
      [label = txtExpire, format = strTimeExpire](int left) {
        label->SetText(
            FillPlaceholders(format, {"<color=#00FFFF>" + GameUtilities::ConverSecondToDays(left) + "</color>"}));
      },
      Bind(this, &MailBoxManager::showExpired));
}

void MailBoxManager::stopCountdown() {
  if (timerController) timerController->destroyRunner();
}

// Reached when the countdown runs out and when a gift is already past its end on opening. It sets
// the buttons itself because showButtons ran earlier, from the row's state.
void MailBoxManager::showExpired() {
  stopCountdown();
  transformExpire->SetActive(true);
  txtExpire->SetText(ExpiredText());
  btnReceive->SetActive(false);
  btnDelete->SetActive(true);
  fadeGift->SetAlpha(kClaimedAlpha);
  GameExtension::GrayColor(imageGiftBg);
}

void MailBoxManager::clearContent() {
  for (const Ref<Text>& text :
       {txtTitleGift, txtMessageGift, txtSignatureGift, txtTitleText, txtMessageText, txtSignatureText}) {
    text->SetText("");
  }
  for (const Ref<Button>& button : {btnReceive, btnDelete, btnReply}) button->SetActive(false);
  stopCountdown();
  transformExpire->SetActive(false);
  showEmptyView();
}

void MailBoxManager::showEmptyView() {
  transformEmpty->SetActive(dicMail.empty());
  // With rows left, the layouts stay as they are, since the next selected mail chooses between
  // them.
  if (!dicMail.empty()) return;
  transformGiftMail->SetActive(false);
  transformTextMail->SetActive(false);
}

void MailBoxManager::onReceiveGift() {
  PlayButtonSound();
  // The flag is shared with claim-all, so neither claim can start while the other waits. Both
  // answers release it before checking the code, so a refusal allows another try.
  if (isReceiving) return;
  isReceiving = true;
  ServiceHelper::Instance().Waited().OnReceiveGiftMailBox(Bind(this, &MailBoxManager::onReceiveAnswer), curIdMail);
}

void MailBoxManager::onReceiveAnswer(const std::string& result) {
  isReceiving = false;
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return showRefusal(answer);
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "inbox", "", true);
  fadeGift->SetAlpha(kClaimedAlpha);
  const Ref<MailBoxItem> mail = FindMail(curIdMail);
  if (!mail) return;
  mail->UpdateReceiveGift();
  // Shows the mail again after its row was updated, so that buttons and dimming follow the row's
  // new state.
  OnReadMail(curIdMail);
  VornSDKController::Instance().LogEventWithLevel("inbox_gift_receive", {{"inbox_title", mail->MailTitle()}});
}

void MailBoxManager::onReceiveAllGift() {
  PlayButtonSound();
  if (isReceiving) return;
  const bool anyOpen = std::ranges::any_of(
      dicMail, [](const Ref<MailBoxItem>& row) { return row->IsHaveGift() && !row->IsReceiveGift(); });
  // Returns before isReceiving is set; the other order would leave both claim buttons blocked
  // after this message.
  if (!anyOpen) return PopupController::Instance().ShowAlertBubble(Localised("all_gifts_have_been_received"));
  isReceiving = true;
  ServiceHelper::Instance().Waited().OnReceiveAllGiftMailBox(Bind(this, &MailBoxManager::onReceiveAllAnswer));
}

void MailBoxManager::onReceiveAllAnswer(const std::string& result) {
  isReceiving = false;
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return showRefusal(answer);
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "inbox", "", true);
  clearContent();
  dropRows();
  requestList();
  VornSDKController::Instance().LogEventWithLevel("inbox_gift_receive_all");
}

void MailBoxManager::onDeleteMail() {
  PlayButtonSound();
  // Stops a second request for the same mail. The flag returns on a refusal or with the next
  // selection, which removeRow makes after a successful delete.
  if (!canRemoveMail) return;
  canRemoveMail = false;
  ServiceHelper::Instance().Waited().OnDeleteMailBox(Bind(this, &MailBoxManager::onDeleteAnswer, curIdMail), curIdMail);
}

void MailBoxManager::onDeleteAnswer(const std::string& idMail, const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) {
    canRemoveMail = true;
    return showRefusal(answer);
  }
  const Ref<MailBoxItem> mail = FindMail(idMail);
  if (!mail) return;
  // The row stays in dicMail while it shrinks. removeRow gets the id and looks it up again,
  // because the list may have been reloaded during those 0.4 seconds.
  Tweens::Scale(mail->GetNode(), {0, 0}, kRemoveSeconds).OnComplete(Bind(this, &MailBoxManager::removeRow, idMail));
}

void MailBoxManager::removeRow(const std::string& idMail) {
  const Ref<MailBoxItem> mail = FindMail(idMail);
  if (!mail) return;
  // Erased before the emptiness check, so deleting the last mail brings up the empty view.
  std::erase(dicMail, mail);
  mail->GetNode()->Destroy();
  if (dicMail.empty()) {
    clearContent();
    return showEmptyView();
  }
  dicMail.front()->Select();
}

void MailBoxManager::onDeleteAllMail() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().OnDeleteAllMailBox(Bind(this, &MailBoxManager::onDeleteAllAnswer));
}

void MailBoxManager::onDeleteAllAnswer(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return showRefusal(answer);
  clearContent();
  dropRows();
  // Asks again instead of assuming an empty box, so mails that the server still holds reappear.
  requestList();
}

void MailBoxManager::dropRows() {
  dicMail.clear();
  // Until the next list arrives, no rows says nothing about the mailbox, and onCloseModule must
  // not judge the badge by it.
  isListLoaded = false;
  GameUtilities::ClearTransform(transformContainer);
}

void MailBoxManager::onShowMessageBox() {
  PlayButtonSound();
  const Ref<MailBoxItem> mail = FindMail(curIdMail);
  if (mail) MainGameController::Instance().ShowSendInbox(mail->SenderID(), mail->ServerID(), mail->SenderName());
}

// A mail already read still counts while its gift is open; once that gift is claimed or expired it
// doesn't. An empty list gives false.
bool MailBoxManager::hasNews() const {
  return std::ranges::any_of(dicMail, [](const Ref<MailBoxItem>& row) {
    return !row->IsReaded() || (row->IsHaveGift() && !row->IsExpire() && !row->IsReceiveGift());
  });
}

void MailBoxManager::onCloseModule() {
  PlayButtonSound();
  stopCountdown();
  MainGameController& router = MainGameController::Instance();
  // Without a loaded list hasNews would be false and clear the badge wrongly, so the badge is then
  // left as it was.
  if (router.homeController && isListLoaded) router.homeController->ShowMailBoxNotify(hasNews());
  router.HideMailBoxLayout();
  router.ShowInfoUserInHome();
  RemoveBasicModule();
}

}  // namespace vorn
