/*
 * Counts the shares in each showing and ends the showing when its count falls to zero. Copies of a
 * hold count once, through their shared pointer, while each successful Show or Join counts anew.
 */
#include "net/wait_hold.h"

#include <map>

#include "net/hooks.h"

namespace vorn {
namespace {

/// The number of shares in each showing that still has one.
std::map<int, int>& sharesOf() {
  static std::map<int, int> shares;
  return shares;
}

}  // namespace

struct WaitHold::Share {
  explicit Share(int showing) : showing(showing) { ++sharesOf()[showing]; }
  Share(const Share&) = delete;
  Share& operator=(const Share&) = delete;
  ~Share() {
    const auto entry = sharesOf().find(showing);
    if (entry == sharesOf().end() || --entry->second > 0) return;
    // Erased before the call, so that Holds already answers false for this showing while
    // EndWaiting runs.
    sharesOf().erase(entry);
    NetHooks::EndWaiting(showing);
  }

  int showing;
};

WaitHold WaitHold::Show() {
  WaitHold hold;
  const int showing = NetHooks::StartWaiting();
  if (showing != 0) hold.share = std::make_shared<const Share>(showing);
  return hold;
}

WaitHold WaitHold::Join() {
  WaitHold hold;
  // With the hook unset or no showing up, the hold stays empty.
  const int showing = NetHooks::CurrentWait ? NetHooks::CurrentWait() : 0;
  if (showing != 0) hold.share = std::make_shared<const Share>(showing);
  return hold;
}

bool WaitHold::Holds(int showing) { return showing != 0 && sharesOf().contains(showing); }

}  // namespace vorn
