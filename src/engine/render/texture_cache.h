#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/draw_device.h"

namespace vorn {

/// Keeps what was painted, at the exact size that it is drawn, so that a frame is mostly plain copies. Bounded: what
/// was not drawn for longest goes first.
class TextureCache {
 public:
  struct Entry {
    std::unique_ptr<Texture> texture;
    int width = 0;
    int height = 0;
    bool opaque = false;
    uint64_t painted = 0;  ///< This and the next are frame numbers.
    uint64_t used = 0;
  };

  /// May be called on any thread, so it holds what it needs by value.
  using Painter = std::function<Bitmap(int width, int height)>;
  /// A bitmap in the device's form, and whether it hides what lies below. Worked out on the thread that painted it.
  struct Painted {
    Bitmap bitmap;
    bool opaque = false;
  };

  explicit TextureCache(DrawDevice& device) : device(device) {}
  /// A picture being painted on another thread is handed to the device.
  ~TextureCache();

  /// `content` identifies what `paint` shows, whatever its resolution. While something grows or shrinks from frame to
  /// frame, a copy of a similar size is returned instead of painting anew.
  const Entry& Get(size_t content, int width, int height, const Painter& paint);
  /// A large picture is painted on another thread, and a draft of a smaller size stands in meanwhile, so that a screen
  /// opens without a hitch.
  const Entry& GetOrDraft(size_t content, int width, int height, const Painter& paint);
  /// Never of another size.
  const Entry& GetExact(size_t content, int width, int height, const Painter& paint);

  /// While limited to a number, what is yet to be painted is only noted, and comes without a texture until
  /// `PaintHeldBack`.
  void LimitPainting(std::optional<int> count);
  /// Whether that has happened since `ForgetRefusals`.
  bool HasRefused() const { return refused; }
  /// What was refused so far lies hidden.
  void ForgetRefusals() {
    refused = false;
    hiddenHeldBack = heldBack.size();
  }
  /// Paints what was held back, on all threads at once: all of it once a refusal has shown, else only as many as the
  /// limit allows. A draft that is hidden is left out, since the picture that it stands for is on its way.
  void PaintHeldBack();

  void EndFrame(size_t budgetBytes);

 private:
  using Key = std::tuple<size_t, int, int>;

  Entry* findStandIn(size_t content, int width, int height);
  void takeFinished();
  Painted paintOf(const Key& key, const Painter& paint) const;
  Entry& add(const Key& key, Painted painted);
  void evict(size_t downToBytes);

  struct HeldBack {
    Key key;
    Painter paint;
    bool isDraft = false;
  };

  DrawDevice& device;
  std::map<Key, Entry> entries;
  std::vector<HeldBack> heldBack;
  size_t hiddenHeldBack = 0;  // the first of those, noted before something opaque covered the screen
  std::set<Key> missedNow;
  std::set<Key> missedLastFrame;
  size_t bytes = 0;
  uint64_t frame = 1;
  std::optional<int> paintsLeft;
  bool refused = false;
  Key beingPainted;
  std::future<Painted> painting;
};

}  // namespace vorn
