/*
 * Measures the mailbox with 50 and with 500 mails, which are put into the sandbox's account before
 * the screen is opened, so that the opening and the scrolling both work on the full list.
 */
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

void fillMailbox(Game& game, int count) {
  game.Sandbox().PatchAccount([count](const JsonMap& account) {
    const JsonList mails = JsonList::New();
    for (int i = 0; i < count; ++i) {
      // Sender types, read marks and gifts repeat together every 12 mails, so the short and the
      // long list hold nearly the same mix.
      JsonMap mail{{"id", std::to_string(5000 + i)},
                   {"title", "Season reward " + std::to_string(i)},
                   {"message", "Thank you for playing this season."},
                   {"created_date", "2026-12-24 09:30"},
                   {"sender_type", 1 + i % 4},
                   {"sender_id", "Vorn Team"},
                   {"full_name", "Vorn Team"},
                   {"is_read", i % 3 == 0 ? 1 : 0},
                   {"is_receive", 0}};
      // Every second mail has a gift and an expiry, 25 of 50; the expiry is too large for a 32-bit
      // int.
      if (i % 2 == 0) mail.Set("gift", JsonMap{{"gold", 100}}).Set("expire_at", int64_t{4'000'000'000});
      mails.Add(mail);
    }
    account.GetDictionary("features").Set("inbox", JsonMap{{"mails", mails}});
  });
}

/// The slowest frame while the mailbox opens, and the median one while its list scrolls to and fro.
std::vector<double> mailboxFrames(int mails) {
  Game game;
  fillMailbox(game, mails);
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  game.Tap("Inbox");
  game.WaitFor("MailBoxLayout/btnClose");
  game.Settle();
  game.Frames(3);
  // Taking the meter here also empties it, so the scrolling median has no opening frames in it.
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "scrollMail")};
}

TEST(Bench, Mailbox) { ReportListOf500("mail", mailboxFrames); }

}  // namespace
}  // namespace vorn
