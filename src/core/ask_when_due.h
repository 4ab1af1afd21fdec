#pragma once

namespace vorn {

/// Whether a countdown to a time that the server gave may ask the server again when it ends. One that has time to run
/// may; one that is due already may once, for the server has the next time by then, but not again while the answers
/// say that it is still due, since it would then ask each second for as long as the screen stood.
class AskWhenDue {
 public:
  /// For each answer's countdown, with the seconds that it gave.
  bool Allows(int secondsLeft);

 private:
  bool askedWhileDue = false;
};

}  // namespace vorn
