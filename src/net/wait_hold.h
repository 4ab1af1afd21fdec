#pragma once

#include <memory>

namespace vorn {

/// A share in one showing of the waiting overlay. The showing ends when the last hold on it is dropped, whichever of
/// its owners that is: a request and a request sent from its answer hold the same showing, so neither takes it down
/// under the other. Copies are the same share. A hold outlived by its showing (the overlay hidden by hand, or shown
/// again since) ends nothing.
class WaitHold {
 public:
  /// An empty hold, which holds nothing up.
  WaitHold() = default;
  /// Shows the overlay, or joins the showing that is up.
  static WaitHold Show();
  /// Joins the showing that is up, if one is: a wait that goes on from a request's, and shows nothing of its own.
  static WaitHold Join();

  /// Whether anything holds the showing `showing` up.
  static bool Holds(int showing);

  explicit operator bool() const { return static_cast<bool>(share); }
  /// Drops this copy's share.
  void Release() { share.reset(); }

 private:
  struct Share;
  std::shared_ptr<const Share> share;
};

}  // namespace vorn
