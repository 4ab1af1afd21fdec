#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/painting_threads.h"

namespace vorn {
namespace {

constexpr size_t kOverheadBytes = 8 << 10;  // charged for each texture, which also bounds their number
constexpr float kMaxEnlargement = 1.3f;
constexpr float kMaxReduction = 1.6f;
constexpr int kDraftFromPixels = 150'000;

// Rounded up, so that a side of 1 stays 1 and 301 gives 101.
int DraftSide(int side) { return (side + 2) / 3; }

size_t CostOf(const TextureCache::Entry& entry) { return sizeof(Texel) * entry.width * entry.height + kOverheadBytes; }

// A side of 100 serves for 120 or 70, but not for 140 (above 130) or for 60 (60 * 1.6 is only 96).
bool CanStandIn(int have, int wanted) { return wanted <= have * kMaxEnlargement && have <= wanted * kMaxReduction; }

}  // namespace

TextureCache::~TextureCache() {
  // The running job still uses this object and its device.
  if (painting.valid()) painting.wait();
}

const TextureCache::Entry& TextureCache::Get(size_t content, int width, int height, const Painter& paint) {
  const Key key(content, width, height);
  if (entries.contains(key)) return GetExact(content, width, height, paint);
  // A size is painted once it is missed in two frames running: growing from 100 to 110 to 120
  // borrows the copy of 100, and staying at 120 for a second frame paints it.
  if (!missedLastFrame.contains(key)) {
    missedNow.insert(key);
    if (Entry* standIn = findStandIn(content, width, height)) {
      standIn->used = frame;
      return *standIn;
    }
  }
  return GetExact(content, width, height, paint);
}

const TextureCache::Entry& TextureCache::GetExact(size_t content, int width, int height, const Painter& paint) {
  static const Entry none;
  const Key key(content, width, height);
  const auto found = entries.find(key);
  // Any limit, even 0, holds back whatever is missing; the number itself counts only in
  // `PaintHeldBack`.
  if (found == entries.end() && paintsLeft) {
    refused = true;
    const auto noted =
        std::find_if(heldBack.begin(), heldBack.end(), [&](const HeldBack& held) { return held.key == key; });
    // Asked for again, it may be where it shows.
    if (noted != heldBack.end()) noted->isDraft = false;
    if (noted == heldBack.end()) heldBack.push_back({key, paint});
    return none;
  }
  Entry& entry = found != entries.end() ? found->second : add(key, paintOf(key, paint));
  entry.used = frame;
  return entry;
}

void TextureCache::LimitPainting(std::optional<int> count) {
  paintsLeft = count;
  heldBack.clear();
  hiddenHeldBack = 0;
}

void TextureCache::PaintHeldBack() {
  size_t kept = 0;
  for (size_t i = 0; i < heldBack.size(); ++i) {
    if (i >= hiddenHeldBack || !heldBack[i].isDraft) heldBack[kept++] = std::move(heldBack[i]);
  }
  heldBack.resize(kept);
  hiddenHeldBack = 0;
  const size_t count =
      refused ? heldBack.size() : std::min<size_t>(heldBack.size(), std::max(paintsLeft.value_or(0), 0));
  std::vector<Painted> painted(count);
  // The threads take the jobs in turn, so the largest go first: one started last would hold up the frame alone.
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  const auto pixels = [&](size_t i) { return int64_t{std::get<1>(heldBack[i].key)} * std::get<2>(heldBack[i].key); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pixels(a) > pixels(b); });
  std::vector<std::function<void()>> jobs;
  for (const size_t i : order) {
    // Each job writes only its own slot; the entries are added afterwards, on this thread.
    jobs.emplace_back([&, i] { painted[i] = paintOf(heldBack[i].key, heldBack[i].paint); });
  }
  PaintingThreads::RunAll(jobs);
  for (size_t i = 0; i < count; ++i) {
    // Adding a key twice would count its cost twice in `bytes`.
    if (!entries.contains(heldBack[i].key)) add(heldBack[i].key, std::move(painted[i])).used = frame;
  }
  heldBack.clear();
}

const TextureCache::Entry& TextureCache::GetOrDraft(size_t content, int width, int height, const Painter& paint) {
  const Key key(content, width, height);
  // A renderer's first frame may be its only one.
  if (frame == 1 || width * height < kDraftFromPixels || entries.contains(key))
    return Get(content, width, height, paint);
  missedNow.insert(key);
  Entry* standIn = findStandIn(content, width, height);
  const bool keepsItsSize = missedLastFrame.contains(key);
  if ((keepsItsSize || !standIn) && !painting.valid()) {
    beingPainted = key;
    painting = PaintingThreads::Start<Painted>([this, key, paint] { return paintOf(key, paint); });
  }
  if (!standIn) {
    const size_t noted = heldBack.size();
    const Entry& draft = Get(content, DraftSide(width), DraftSide(height), paint);
    if (heldBack.size() > noted) heldBack.back().isDraft = true;
    return draft;
  }
  standIn->used = frame;
  return *standIn;
}

void TextureCache::takeFinished() {
  if (!painting.valid() || painting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  Painted painted = painting.get();
  if (!entries.contains(beingPainted)) add(beingPainted, std::move(painted)).used = frame;
}

TextureCache::Entry* TextureCache::findStandIn(size_t content, int width, int height) {
  for (auto it = entries.lower_bound({content, 0, 0}); it != entries.end() && std::get<0>(it->first) == content; ++it) {
    Entry& entry = it->second;
    // Painted before this frame, and used in this one or the last.
    const bool onScreen = entry.painted < frame && entry.used + 1 >= frame;
    if (onScreen && CanStandIn(entry.width, width) && CanStandIn(entry.height, height)) return &entry;
  }
  return nullptr;
}

TextureCache::Painted TextureCache::paintOf(const Key& key, const Painter& paint) const {
  Bitmap bitmap = paint(std::get<1>(key), std::get<2>(key));
  // Read before `Convert` takes the bitmap over.
  const bool opaque = bitmap.Opaque();
  return {device.Convert(std::move(bitmap)), opaque};
}

TextureCache::Entry& TextureCache::add(const Key& key, Painted painted) {
  Entry& entry = entries[key];
  entry.width = painted.bitmap.Width();
  entry.height = painted.bitmap.Height();
  entry.opaque = painted.opaque;
  entry.painted = frame;
  // An empty bitmap still leaves an entry, without a texture, so it isn't painted anew at each
  // request.
  if (!painted.bitmap.Empty()) entry.texture = device.Upload(std::move(painted.bitmap));
  bytes += CostOf(entry);
  return entry;
}

void TextureCache::EndFrame(size_t budgetBytes) {
  takeFinished();
  // Must come before `frame` advances, since `evict` spares what this frame used. Going down to
  // three quarters leaves room, so that the next small addition doesn't set off another round.
  if (bytes > budgetBytes) evict(budgetBytes * 3 / 4);
  missedLastFrame = std::move(missedNow);
  missedNow.clear();
  ++frame;
}

void TextureCache::evict(size_t downToBytes) {
  std::vector<std::pair<uint64_t, Key>> byAge;
  for (const auto& [key, entry] : entries) byAge.emplace_back(entry.used, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [used, key] : byAge) {
    // Sorted oldest first, so the first entry of this frame ends the search, even if `bytes` is
    // still above the goal.
    if (used == frame || bytes <= downToBytes) return;
    bytes -= CostOf(entries[key]);
    entries.erase(key);
  }
}

}  // namespace vorn
