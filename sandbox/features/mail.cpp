// The mailbox of each character: letters from the game and the guild, gifts that expire, and messages between players.

#include "core/constants/server_command.h"
#include "core/utilities/formatting.h"
#include "core/utilities/text.h"
#include "sandbox/feature.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kInbox = "inbox";
constexpr int64_t kGiftLifetime = 7 * 24 * 60 * 60;
constexpr int kLongestMessage = 500;
/// Past this many mails a new one pushes out the oldest read one with no gift left to take.
constexpr int kMostMails = 100;
/// How many messages one player may send another in a minute.
constexpr int kMostMessagesAMinute = 5;

constexpr int kFromSystem = 1;
constexpr int kFromPlayer = 4;

JsonList mailsOf(const Account& player) { return ChildList(player.State(kInbox), "mails"); }

bool hasGift(const JsonMap& mail) { return !mail.GetDictionary("gift").IsNullOrEmpty(); }
bool isExpired(const JsonMap& mail) { return mail.ContainsKey("expire_at") && mail.GetLong("expire_at") <= Now(); }
bool isClaimable(const JsonMap& mail) { return hasGift(mail) && mail.GetInt("is_receive") != 1 && !isExpired(mail); }

/// What the player may throw away: a letter, or a gift that is taken or gone.
bool isDeletable(const JsonMap& mail) { return !isClaimable(mail); }

/// Makes room for one more mail; false when the inbox is full of mails that still matter, unread or with a gift.
bool makeRoom(const Account& player) {
  const JsonList mails = mailsOf(player);
  if (mails.Count() < kMostMails) return true;
  // The newest mail comes first.
  for (int i = mails.Count() - 1; i >= 0; --i) {
    const JsonMap mail = mails[i].AsMap();
    if (mail.GetInt("is_read") != 1 || !isDeletable(mail)) continue;
    mails.RemoveAt(i);
    return true;
  }
  return false;
}

/// The game's own mails are delivered even to a full inbox. A reader in the chat is told, once the mail is stored, to
/// look at its mail box.
void deliver(const Account& player, JsonMap mail) {
  makeRoom(player);
  mail.Set("id", std::to_string(NextNumber("mails")));
  mail.Set("created_date", DateTime::FromSeconds(Now()).ToString("yyyy-MM-dd HH:mm"));
  if (hasGift(mail)) mail.Set("expire_at", Now() + kGiftLifetime);
  mailsOf(player).Insert(0, mail);
  Push(ZoneName::kChat, player.Id(), ServerCommand::NOTIFY_USER_CHECK_INBOX);
}

/// The mail as the client sees it: the expiry as the seconds that are left.
JsonMap shown(const JsonMap& mail) {
  const JsonMap copy = mail.Clone();
  copy.Remove("expire_at");
  copy.Set("expire_time", mail.ContainsKey("expire_at")
                              ? std::max<int64_t>(0, static_cast<int64_t>(mail.GetLong("expire_at") - Now()))
                              : 0);
  return copy;
}

JsonMap requireMail(const Account& player, const std::string& id) {
  return RequireRow(mailsOf(player), "id", JsonValue(id));
}

JsonValue list(Request& request) {
  const JsonList mails = JsonList::New();
  for (const JsonMap& mail : mailsOf(request.Player()).Maps()) mails.Add(shown(mail));
  return JsonMap{{"inbox", mails}};
}

JsonValue read(Request& request) {
  requireMail(request.Player(), request.Text("id")).Set("is_read", 1);
  return {};
}

JsonValue claim(Request& request) {
  const Account player = request.Player();
  const JsonMap mail = requireMail(player, request.Text("id"));
  Require(hasGift(mail), "This mail holds no gift.");
  Require(mail.GetInt("is_receive") != 1, "This gift has been received already.");
  Require(!isExpired(mail), "This gift has expired.");
  mail.Set("is_receive", 1).Set("is_read", 1);
  return JsonMap{{"gift", player.Grant(mail.GetDictionary("gift"))}};
}

JsonValue claimAll(Request& request) {
  const Account player = request.Player();
  const JsonMap total = JsonMap::New();
  for (const JsonMap& mail : mailsOf(player).Maps()) {
    if (!isClaimable(mail)) continue;
    AddToGift(total, mail.GetDictionary("gift"));
    mail.Set("is_receive", 1).Set("is_read", 1);
  }
  Require(!total.IsNullOrEmpty(), "There is no gift left to receive.");
  return JsonMap{{"gift", player.Grant(total)}};
}

JsonValue remove(Request& request) {
  const Account player = request.Player();
  const JsonList mails = mailsOf(player);
  for (int i = 0; i < mails.Count(); ++i) {
    const JsonMap mail = mails[i].AsMap();
    if (mail.GetString("id") != request.Text("id")) continue;
    Require(isDeletable(mail), "Receive the gift before deleting the mail.");
    mails.RemoveAt(i);
    return {};
  }
  Refuse("This mail does not exist.");
}

JsonValue removeAll(Request& request) {
  const JsonList mails = mailsOf(request.Player());
  const JsonList kept = JsonList::New();
  for (const JsonMap& mail : mails.Maps()) {
    if (!isDeletable(mail)) kept.Add(mail);
  }
  Require(kept.Count() < mails.Count(), "There is no mail to delete.");
  mails.Clear();
  for (const JsonMap& mail : kept.Maps()) mails.Add(mail);
  return {};
}

JsonValue sendMessage(Request& request) {
  const Account sender = request.Player();
  const std::string& text = request.Text("message");
  Require(!text.empty() && Utf8::Length(text) <= kLongestMessage, "The message is empty or too long.");
  const std::optional<Account> recipient = Account::Find(request.Text("user_id"), request.Int("server_id"));
  Require(recipient.has_value(), "There is no such player.");
  const JsonMap sent = sender.StateFor("mail_sent", Now() / kMinute);
  Require(Increase(sent, recipient->Id()) <= kMostMessagesAMinute, "Too many messages; try again in a minute.");
  Require(makeRoom(*recipient), "The player's mailbox is full.");
  deliver(*recipient, JsonMap{{"title", sender.Name()},
                              {"message", text},
                              {"sender_type", kFromPlayer},
                              {"sender_id", sender.UserId()},
                              {"server_id", sender.ServerId()},
                              {"full_name", sender.Name()},
                              {"is_read", 0},
                              {"is_receive", 0}});
  return {};
}

void welcome(const Account& player) {
  deliver(player, JsonMap{{"title", "Welcome to Vorn!"},
                          {"message", "A small gift to start your journey. Good luck, tamer!"},
                          {"gift", JsonMap{{"gem", 100}, {"gold", 5000}}},
                          {"sender_type", kFromSystem},
                          {"sender_id", "Vorn Team"},
                          {"server_id", player.ServerId()},
                          {"full_name", "Vorn Team"},
                          {"is_read", 0},
                          {"is_receive", 0}});
}

const Routes kRoutes{
    Get(UrlConstant::MAIL_BOX_DATA, list),
    Signed(UrlConstant::MAIL_BOX_READ, read),
    Signed(UrlConstant::MAIL_BOX_RECEIVE, claim),
    Signed(UrlConstant::MAIL_BOX_RECEIVE_ALL, claimAll),
    Signed(UrlConstant::MAIL_BOX_DELETE, remove),
    Signed(UrlConstant::MAIL_BOX_DELETE_ALL, removeAll),
    Signed(UrlConstant::MAIL_BOX_SEND, sendMessage).Within(BodyBytes::kText),
};

const Preset kNew{AccountKind::New, welcome};
const Preset kVeteran{AccountKind::Veteran, welcome};

}  // namespace
}  // namespace vorn::sandbox
