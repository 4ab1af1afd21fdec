#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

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

  using Painter = std::function<Bitmap(int width, int height)>;

  explicit TextureCache(DrawDevice& device) : device(device) {}

  /// `content` identifies what `paint` shows, whatever its resolution. While something grows or shrinks from frame to
  /// frame, a copy of a similar size is returned instead of painting anew.
  const Entry& Get(size_t content, int width, int height, const Painter& paint);

  void EndFrame(size_t budgetBytes);

 private:
  using Key = std::tuple<size_t, int, int>;

  Entry* findStandIn(size_t content, int width, int height);
  Entry& add(const Key& key, Bitmap bitmap);
  void evict(size_t downToBytes);

  DrawDevice& device;
  std::map<Key, Entry> entries;
  std::set<Key> missedNow;
  std::set<Key> missedLastFrame;
  size_t bytes = 0;
  uint64_t frame = 1;
};

}  // namespace vorn
