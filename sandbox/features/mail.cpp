// The mailbox of each character: letters from the game and the guild, gifts that expire, and messages between players.

#include <algorithm>
#include <functional>
#include <map>

#include "core/constants/server_command.h"
#include "core/utilities/formatting.h"
#include "core/utilities/text.h"
#include "sandbox/feature.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr int64_t kGiftLifetime = 7 * 24 * 60 * 60;
constexpr int kLongestMessage = 500;
constexpr int kMostMails = 100;
/// How many messages one player may send another in a minute.
constexpr int kMostMessagesAMinute = 5;

constexpr int kFromSystem = 1;
constexpr int kFromPlayer = 4;

JsonList mailsOf(const Account& player) { return ChildList(player.Mailbox(), "mails"); }

bool hasGift(const JsonMap& mail) { return !mail.GetDictionary("gift").IsNullOrEmpty(); }
bool isExpired(const JsonMap& mail) { return mail.ContainsKey("expire_at") && mail.GetLong("expire_at") <= Now(); }
bool isClaimable(const JsonMap& mail) { return hasGift(mail) && mail.GetInt("is_receive") != 1 && !isExpired(mail); }

/// What the player may throw away: a letter, or a gift that is taken or gone.
bool isDeletable(const JsonMap& mail) { return !isClaimable(mail); }

/// Who sent a player's mail; empty for the game's and the guild's.
std::string playerSenderOf(const JsonMap& mail) {
  if (mail.GetInt("sender_type") != kFromPlayer) return "";
  return mail.GetString("sender_id") + "_" + std::to_string(mail.GetInt("server_id").Value());
}

/// The oldest mail that `drops`; -1 when none does. The newest mail comes first.
int oldestOf(const JsonList& mails, const std::function<bool(const JsonMap&)>& drops) {
  for (int index = mails.Count() - 1; index >= 0; --index) {
    if (drops(mails[index].AsMap())) return index;
  }
  return -1;
}

/// The player who has sent the most of the unread mails that room may be made from; empty when there are none.
std::string heaviestSender(const JsonList& mails) {
  std::map<std::string, int> held;
  for (const JsonMap& mail : mails.Maps()) {
    if (const std::string sender = playerSenderOf(mail); !sender.empty() && isDeletable(mail)) ++held[sender];
  }
  const auto most = std::ranges::max_element(held, {}, [](const auto& sender) { return sender.second; });
  return most == held.end() ? "" : most->first;
}

/// Makes room for one more mail, past the bound, by dropping the oldest read mail with no gift left to take, or else
/// the oldest unread mail of the player who has sent the most of the box, so that no crowd of senders closes it to
/// another. Only a player's mails are dropped unread, and never one with a gift to take: the game's and the guild's
/// hold gifts, or tell of what was done for the player, that nothing else tells again. False when neither is found.
bool makeRoom(const Account& player) {
  const JsonList mails = mailsOf(player);
  if (mails.Count() < kMostMails) return true;
  int dropped = oldestOf(mails, [](const JsonMap& mail) { return mail.GetInt("is_read") == 1 && isDeletable(mail); });
  if (dropped < 0) {
    const std::string sender = heaviestSender(mails);
    dropped = oldestOf(mails, [&](const JsonMap& mail) {
      return !sender.empty() && playerSenderOf(mail) == sender && isDeletable(mail);
    });
  }
  if (dropped < 0) return false;
  mails.RemoveAt(dropped);
  return true;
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
