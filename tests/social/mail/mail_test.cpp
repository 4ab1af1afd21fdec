/*
 * Drives the mailbox through the running game: mails are written into the sandbox account, widgets
 * are tapped, and the outcome is read from the rows, the player's gems and the counted requests.
 * The same helpers serve the fixture and the tour, which makes its own game. A mail has to be
 * delivered before open(), because opening fetches the list. The account starts with a welcome
 * mail, so row counts are one above what a test delivers.
 */
#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "social/mail/mail_box_item.h"
#include "social/mail/mail_box_manager.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

struct Mailbox : Game {
  /// Puts a mail at the top of the player's mailbox; a gift's "expire_in" is its lifetime in seconds.
  void deliver(const JsonMap& mail) {
    // Cloned because the id and the expiry are written into it; the caller's map stays as it was.
    const JsonMap record = mail.Clone();
    record.Set("id", std::to_string(900 + ++delivered));
    if (!record.ContainsKey("created_date")) record.Set("created_date", "2026-12-24 09:30");
    if (record.ContainsKey("expire_in")) {
      // A lifetime becomes a point in server time at the moment of delivery, so 0 gives a mail
      // that has already run out. GetLong keeps lifetimes beyond the range of an int.
      record.Set("expire_at", GameStatic::SERVER_TIME + record.GetLong("expire_in"));
      record.Remove("expire_in");
    }
    Sandbox().PatchAccount([&](const JsonMap& account) {
      const JsonMap features = account.GetDictionary("features");
      JsonMap inbox = features.GetDictionary("inbox");
      // An account may have no inbox, as when the burst test removes it. The new map is stored and
      // kept in one step, so the mails added below end up in the account.
      if (!inbox) features.Set("inbox", inbox = JsonMap::New());
      if (!inbox.GetList("mails")) inbox.Set("mails", JsonList::New());
      // The mail delivered last becomes row 0, which is why tests deliver their mails in reverse.
      inbox.GetList("mails").Insert(0, record);
    });
  }

  void deliverGift(const std::string& title, int64_t lifetime, int gems = 30) {
    deliver({{"title", title},
             {"message", "Thank you for playing."},
             {"gift", JsonMap{{"gem", gems}}},
             {"sender_type", 3},
             {"sender_id", "Vorn Team"},
             {"expire_in", lifetime}});
  }

  // The markup in the name lets a test prove that it is shown literally. The sender's id decides
  // whom a reply reaches, so a test that passes the player's own id gets its reply back.
  void deliverLetter(const std::string& title, const std::string& senderId) {
    deliver({{"title", title},
             {"message", "Shall we fight the volcano boss together tonight?"},
             {"sender_type", 4},
             {"sender_id", senderId},
             {"server_id", UserInfo::ServerId},
             {"full_name", "Mira <b>"}});
  }

  void open() {
    Tap("Inbox");
    WaitFor("MailBoxLayout/btnClose");
    Settle();
  }

  // Looked up afresh on each call, so after a deletion the same index gives the mail that moved
  // up.
  Ref<MailBoxItem> row(int index) { return router().MailBox->Mails().at(index); }
  int rows() { return static_cast<int>(router().MailBox->Mails().size()); }

  int delivered = 0;
};

struct Mail : testing::Test, Mailbox {};

TEST(Tour, MailBox) {
  Mailbox game;
  game.deliverGift("Compensation", 90000);
  game.deliverLetter("Hello there", "77");
  game.open();
  EXPECT_EQ(game.Requests().Count(UrlConstant::MAIL_BOX_READ), 1) << "only the first, selected mail is read";
  EXPECT_TRUE(game.IsShown("btnReply"));
  EXPECT_FALSE(game.IsShown("btnReceive"));
  EXPECT_TRUE(game.Sees("Mira <b>")) << "a player's name is shown as written";
  game.Tap(game.row(1)->GetNode());
  game.Settle();
  EXPECT_TRUE(game.IsShown("btnReceive"));
  EXPECT_FALSE(game.IsShown("btnReply"));
  // 90000 seconds are 25 hours, shown as whole days.
  EXPECT_EQ(game.TextOf(game.row(1)->GetNode()->FindDeep("txtExpire")), "1 d");
  game.TourPicture("mail_box");
  game.Tap(game.row(0)->GetNode());
  game.Tap("btnReply");
  game.WaitFor("SendInboxController/btnSend");
  EXPECT_EQ(game.TextOf("SendInboxController/txtRecipient"), "To Mira <b>") << "a reply names whom it goes to";
  game.Type("SendInboxController/txtInput", "Thank you!");
  game.TourPicture("send_inbox");
}

TEST_F(Mail, ClaimOneThenAllThenDeleteEverything) {
  // Rows from the top: First gift, Second gift, this expired one, and the welcome mail.
  deliverGift("Expired long ago", 0);
  deliverGift("Second gift", 3599, 40);
  deliverGift("First gift", 3599, 25);
  open();
  ASSERT_EQ(rows(), 4);  // and the welcome mail
  EXPECT_EQ(TextOf(row(0)->GetNode()->FindDeep("txtExpire")), "00:59:59");
  EXPECT_TRUE(row(2)->IsExpire());
  EXPECT_TRUE(row(2)->GetNode()->FindDeep("txtExpire")->ActiveInTree());

  const int gems = UserInfo::Gem.Value();
  Tap("btnReceive");
  Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 25);
  EXPECT_TRUE(row(0)->IsReceiveGift());
  EXPECT_TRUE(IsShown("btnDelete"));
  ExpectStockMatchesServer();

  Tap("btnReceiveAll");
  Settle();
  // 165 gems above the start; the expired gift's 30 are not among them.
  EXPECT_EQ(UserInfo::Gem, gems + 25 + 40 + 100) << "the second gift and the welcome gift";
  ExpectStockMatchesServer();
  Tap("btnReceiveAll");
  Settle();
  EXPECT_EQ(Requests().Count(UrlConstant::MAIL_BOX_RECEIVE_ALL), 2) << "an expired gift still counts";
  EXPECT_EQ(rows(), 4);

  Tap("btnDelete");
  Settle();
  Wait(1s);
  EXPECT_EQ(rows(), 3);
  Tap("btnDeleteAll");
  Settle();
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(IsShown("transformEmpty"));
  for (const char* button : {"btnReceive", "btnDelete", "btnReply"}) EXPECT_FALSE(IsShown(button)) << button;
  // With no mail left the tap is answered by a bubble alone: the request count stays at 2.
  Tap("btnReceiveAll");
  EXPECT_EQ(LastBubble(), Localised("all_gifts_have_been_received"));
  EXPECT_EQ(Requests().Count(UrlConstant::MAIL_BOX_RECEIVE_ALL), 2);
  Tap("MailBoxLayout/btnClose");
  EXPECT_FALSE(IsShown("Inbox/Notify"));
}

/// Selected as a tap selects: the highlighted background, greyed, with the grey title of a read mail.
void expectSelected(const Ref<MailBoxItem>& row, bool selected) {
  const Ref<Image> background = row->GetNode()->Get<Image>();
  const Color title = row->GetNode()->FindDeep("txtTitle")->Get<Text>()->GetColor();
  EXPECT_EQ(background->GetSprite().Name() == "row_highlight", selected) << row->MailTitle();
  EXPECT_EQ(background->IsGrey(), selected) << row->MailTitle();
  // One half is exact in binary, so a title set to it compares equal without a tolerance.
  EXPECT_EQ(title.r == 0.5f, selected) << row->MailTitle() << "'s title";
}

// A gift whose expiry lies further off than an int's seconds reach is no expired gift: it can be claimed.
TEST_F(Mail, AGiftExpiringFarOffCanBeClaimed) {
  // An int ends at 2,147,483,647; cut down to one, this lifetime would wrap to -1,294,967,296 and
  // look long expired.
  deliverGift("Far off", 3'000'000'000);
  open();
  EXPECT_TRUE(IsShown("btnReceive"));
  const int gems = UserInfo::Gem.Value();
  Tap("btnReceive");
  Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 30);
}

TEST_F(Mail, ARowThatTheListSelectsLooksAsATappedOne) {
  deliverLetter("Third", "77");
  deliverLetter("Second", "78");
  deliverLetter("First", "79");
  open();
  ASSERT_EQ(rows(), 4);
  expectSelected(row(0), true);
  for (int other = 1; other < rows(); ++other) expectSelected(row(other), false);

  Tap("btnDelete");
  Settle();
  Wait(1s);
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(row(0)->MailTitle(), "Second");
  expectSelected(row(0), true);
  expectSelected(row(1), false);
  // One read for First on opening and one for Second, which the list selects by itself after the
  // deletion.
  EXPECT_EQ(Requests().Count(UrlConstant::MAIL_BOX_READ), 2) << "each selected mail is read once";
}

TEST_F(Mail, ARefusedAnswerChangesNothing) {
  deliverLetter("Hello there", "77");
  open();
  // The refusal is used up by one request, so the second tap below gets through.
  Network().Refuse(UrlConstant::MAIL_BOX_DELETE, 0, "The mail is gone.");
  Tap("btnDelete");
  Settle();
  Wait(1s);
  EXPECT_EQ(LastBubble(), "The mail is gone.");
  EXPECT_EQ(rows(), 2);
  Tap("btnDelete");
  Settle();
  Wait(1s);
  EXPECT_EQ(rows(), 1) << "a refusal allows another try";
  EXPECT_EQ(Requests().Count(UrlConstant::MAIL_BOX_DELETE), 2);

  Tap("MailBoxLayout/btnClose");
  Network().Refuse(UrlConstant::MAIL_BOX_DATA, 0, "Try again later.");
  open();
  EXPECT_EQ(rows(), 0);
  Tap("MailBoxLayout/btnClose");
  // Zero rows here come from a refusal, not from an emptied mailbox, so the mark must stay, unlike
  // in the claim test.
  EXPECT_TRUE(IsShown("Inbox/Notify")) << "a list that never came says nothing of the mail";
}

TEST_F(Mail, ReplyingReachesTheSenderOnce) {
  deliverLetter("Hello there", UserInfo::UserId);
  open();
  Tap("btnReply");
  WaitFor("SendInboxController/btnSend");
  Tap("SendInboxController/btnSend");
  Settle();
  EXPECT_EQ(Requests().Count(UrlConstant::MAIL_BOX_SEND), 0) << "an empty text is not sent";

  Type("SendInboxController/txtInput", "See you at eight!");
  Network().Delay(UrlConstant::MAIL_BOX_SEND, 1);
  // Found once, before the first tap, so that both taps hit the same spot while the answer is
  // still held back.
  const Vec2 send = *ReachablePoint(Get("SendInboxController/btnSend"));
  TapAt(send);
  Frames(2);
  TapAt(send);
  Settle();
  EXPECT_EQ(Requests().Count(UrlConstant::MAIL_BOX_SEND), 1);
  EXPECT_EQ(LastBubble(), Localised("sent"));
  EXPECT_FALSE(IsShown("SendInboxController/btnSend"));

  Tap("MailBoxLayout/btnClose");
  open();
  // The letter, the welcome mail and the reply that came back.
  EXPECT_EQ(rows(), 3);
  EXPECT_TRUE(Sees("See you at eight!"));
}

TEST_F(Mail, ABurstOfWordOfNewMailFetchesTheMailBoxOnceAndWordAfterItAgain) {
  // With the inbox gone even the welcome mail is missing, so the notify mark must stay hidden
  // until a letter arrives.
  Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("features").Remove("inbox"); });
  Settle();
  const auto fetches = [&] { return Requests().Count(UrlConstant::MAIL_BOX_DATA); };
  const auto tell = [&](int times) {
    for (int told = 0; told < times; ++told) Network().Push("chat", ServerCommand::NOTIFY_USER_CHECK_INBOX);
  };
  const int before = fetches();
  // The answer is held back so that the second 150 notices arrive while the first fetch is still
  // out.
  Network().Delay(UrlConstant::MAIL_BOX_DATA, 2);
  tell(150);
  Wait(1s);
  tell(150);
  Settle();
  EXPECT_EQ(fetches() - before, 2) << "one fetch for the burst and one for the word that came while it was on its way";
  EXPECT_FALSE(IsShown("Inbox/Notify"));

  // A fetch that never comes back holds up the next word for no longer than a request may take.
  Network().Drop(UrlConstant::MAIL_BOX_DATA);
  tell(1);
  Wait(1s);
  deliverLetter("Hello there", "77");
  Wait(31s);
  tell(1);
  Settle();
  // Two from the bursts, the dropped one and the one after the wait.
  EXPECT_EQ(fetches() - before, 4);
  EXPECT_TRUE(IsShown("Inbox/Notify")) << "the word of a later mail was lost";
}

}  // namespace
}  // namespace vorn
