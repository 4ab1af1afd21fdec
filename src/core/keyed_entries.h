#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/block_pool.h"

namespace vorn {

/// A list of entries that may start in room it borrows, such as the rest of its record's own block, and takes storage
/// of its own only once it outgrows that room. A record filled once with entries of a known count, as a parse fills it,
/// is then one allocation with them.
template <typename Entry>
class EntryRun {
 public:
  EntryRun() = default;
  /// Starts in room for `capacity` entries that outlives the run.
  EntryRun(Entry* room, size_t capacity) noexcept : data_(room), capacity_(static_cast<uint32_t>(capacity)) {}
  /// The copy has storage of its own, just as large as it needs; a copy that throws has freed what it made.
  EntryRun(const EntryRun& other) : EntryRun() {
    reserve(other.size());
    for (const Entry& entry : other) {
      ::new (static_cast<void*>(data_ + size_)) Entry(entry);
      ++size_;
    }
  }
  EntryRun& operator=(const EntryRun&) = delete;
  ~EntryRun() {
    clear();
    release();
  }

  Entry* data() { return data_; }
  const Entry* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  Entry* begin() { return data_; }
  Entry* end() { return data_ + size_; }
  const Entry* begin() const { return data_; }
  const Entry* end() const { return data_ + size_; }
  Entry& back() { return data_[size_ - 1]; }
  Entry& operator[](size_t index) { return data_[index]; }

  void reserve(size_t wanted) {
    if (wanted > capacity_) moveTo(wanted);
  }

  void push_back(Entry&& entry) {
    ::new (static_cast<void*>(room())) Entry(std::move(entry));
    ++size_;
  }

  /// Builds the key where it stays: a key that is moved again costs as much as making it.
  template <typename Key, typename Value>
  void emplace_back(Key&& key, Value&& value) {
    ::new (static_cast<void*>(room())) Entry{decltype(Entry::key)(std::forward<Key>(key)), std::forward<Value>(value)};
    ++size_;
  }

  void erase(Entry* position) {
    std::move(position + 1, end(), position);
    std::destroy_at(data_ + --size_);
  }

  void clear() {
    std::destroy(begin(), end());
    size_ = 0;
  }

 private:
  static_assert(std::is_nothrow_move_constructible_v<Entry>);

  Entry* room() {
    if (size_ == capacity_) moveTo(std::max<size_t>(capacity_ * 2, 1));
    return data_ + size_;
  }

  void moveTo(size_t capacity) {
    Entry* moved = static_cast<Entry*>(::operator new(capacity * sizeof(Entry)));
    std::uninitialized_move(begin(), end(), moved);
    std::destroy(begin(), end());
    release();
    data_ = moved;
    capacity_ = static_cast<uint32_t>(capacity);
    ownsData_ = true;
  }

  void release() {
    if (ownsData_) ::operator delete(data_);
  }

  Entry* data_ = nullptr;
  uint32_t size_ = 0;
  // One word for both, so that a list with room of its own is no larger for the flag.
  uint32_t capacity_ : 31 = 0;
  uint32_t ownsData_ : 1 = false;
};

/// A list of entries whose first `Capacity` live inside the list itself, so that a record and its entries are one
/// allocation. Entries move when the list outgrows that room, which only adds and removes do.
template <typename Entry, size_t Capacity>
class InlineEntries : public EntryRun<Entry> {
 public:
  InlineEntries() noexcept : EntryRun<Entry>(reinterpret_cast<Entry*>(room_), Capacity) {}
  InlineEntries(const InlineEntries&) = delete;
  InlineEntries& operator=(const InlineEntries&) = delete;

 private:
  alignas(Entry) std::byte room_[Capacity * sizeof(Entry)];
};

/// Room for the entries of a record that is about to be made, and where the allocation put it.
template <typename Entry>
struct EntryRoom {
  size_t count = 0;
  Entry* first = nullptr;
};

/// Allocates a shared record's block with the room that an EntryRoom asks for after it, for `std::allocate_shared`.
/// Only the allocation reads the request; the copy that the record keeps to free its block keeps just the count. The
/// blocks of records with a few entries, most of those that a parse makes, come from the thread's pools of their size.
template <typename T, typename Entry>
struct EntryRoomAllocator {
  using value_type = T;

  explicit EntryRoomAllocator(EntryRoom<Entry>& request) noexcept : request(&request), count(request.count) {}
  template <typename U>
  EntryRoomAllocator(const EntryRoomAllocator<U, Entry>& other) noexcept : request(other.request), count(other.count) {}

  T* allocate(size_t records) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && alignof(Entry) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* block = records == 1 ? take(kPooledCounts{}) : nullptr;
    if (block == nullptr) block = ::operator new(records* kHead + count * sizeof(Entry));
    request->first = reinterpret_cast<Entry*>(static_cast<std::byte*>(block) + records * kHead);
    return static_cast<T*>(block);
  }

  void deallocate(T* block, size_t records) noexcept {
    if (records != 1 || !give(block, kPooledCounts{})) ::operator delete(block);
  }

  template <typename U>
  bool operator==(const EntryRoomAllocator<U, Entry>& other) const noexcept {
    return request == other.request && count == other.count;
  }

  EntryRoom<Entry>* request;
  size_t count;

 private:
  static constexpr size_t kHead = (sizeof(T) + alignof(Entry) - 1) / alignof(Entry) * alignof(Entry);
  using kPooledCounts = std::make_index_sequence<7>;
  template <size_t Count>
  using Pool = BlockPool<kHead + Count * sizeof(Entry)>;

  template <size_t... Count>
  void* take(std::index_sequence<Count...>) const {
    void* block = nullptr;
    static_cast<void>(((count == Count && (block = Pool<Count>::Take()) != nullptr) || ...));
    return block;
  }

  template <size_t... Count>
  bool give(void* block, std::index_sequence<Count...>) const noexcept {
    return ((count == Count && (Pool<Count>::Give(block), true)) || ...);
  }
};

/// How many entries a record of this type keeps inline: `Entry::kInlineEntries`, or none.
template <typename Entry>
constexpr size_t InlineEntriesOf() {
  if constexpr (requires { Entry::kInlineEntries; }) {
    return Entry::kInlineEntries;
  } else {
    return 0;
  }
}

/// The storage behind the map handles: entries with a `key` and a `value`, in insertion order. Most maps are small and
/// are simply scanned; a large one also keeps a hash table of positions.
template <typename Entry>
class KeyedEntries {
  // A handle that compares its record pointer before its entry type is complete makes the lookup of operators make
  // this class then, and that copy would not see the entry's inline room.
  static_assert(
      requires { sizeof(Entry); }, "KeyedEntries made before its entry type is complete");
  static constexpr size_t kInline = InlineEntriesOf<Entry>();

 public:
  explicit KeyedEntries(size_t capacity = 0) { entries_.reserve(capacity); }
  /// Starts in the room that the record's allocation made; see WithRoom.
  explicit KeyedEntries(const EntryRoom<Entry>& room)
    requires(kInline == 0)
      : entries_(room.first, room.count) {}

  /// A shared record with room for `count` entries in its own block.
  static std::shared_ptr<KeyedEntries> WithRoom(size_t count)
    requires(kInline == 0)
  {
    EntryRoom<Entry> room{count};
    return std::allocate_shared<KeyedEntries>(EntryRoomAllocator<KeyedEntries, Entry>(room), std::cref(room));
  }

  std::span<const Entry> All() const { return {entries_.data(), entries_.size()}; }

  Entry* Find(std::string_view key) {
    if (!slots_.empty()) {
      const uint32_t position = slotOf(key);
      return position == kFree ? nullptr : &entries_[position];
    }
    for (Entry& entry : entries_) {
      if (SameKey(entry.key, key)) return &entry;
    }
    return nullptr;
  }

  /// Whether the two keys are equal. Most keys are a few letters, and many share a length, so those are compared in a
  /// few words, each read from within both keys, rather than by a call.
  static bool SameKey(std::string_view first, std::string_view second) {
    const size_t size = first.size();
    if (size != second.size()) return false;
    const char* a = first.data();
    const char* b = second.data();
    if (size > 2 * sizeof(uint64_t)) return std::memcmp(a, b, size) == 0;
    if (size >= sizeof(uint64_t)) return sameWords<uint64_t>(a, b, size);
    if (size >= sizeof(uint32_t)) return sameWords<uint32_t>(a, b, size);
    if (size == 0) return true;
    // One to three letters: the first, the last and the middle one.
    return a[0] == b[0] && a[size - 1] == b[size - 1] && a[size / 2] == b[size / 2];
  }

  template <typename Key, typename Value>
  void Set(Key&& key, Value&& value) {
    if (Entry* found = Find(key)) {
      found->value = std::forward<Value>(value);
      return;
    }
    if (entries_.capacity() == 0) entries_.reserve(kFirstCapacity);
    append(std::forward<Key>(key), std::forward<Value>(value));
    if (slots_.empty() && entries_.size() <= kLargestScanned) return;
    if (entries_.size() * 2 > slots_.size()) {
      reindex();
    } else {
      slotOf(entries_.back().key) = static_cast<uint32_t>(entries_.size() - 1);
    }
  }

  /// Adds the keys and values in order, as Set would one by one: a repeated key keeps its first place and takes the
  /// later value. Keys and values are moved from.
  template <typename KeyIterator, typename ValueIterator>
  void SetAll(KeyIterator key, ValueIterator value, size_t count) {
    uint64_t seen = startBulk(count);
    for (size_t index = 0; index < count; ++index, ++key, ++value) setInBulk(std::move(*key), std::move(*value), seen);
  }

  /// The same for items whose `key` is a view and whose `value` is moved from, such as those of a brace list, whose
  /// value is mutable.
  template <typename Item>
  void TakeAll(const Item* first, size_t count) {
    uint64_t seen = startBulk(count);
    for (const Item* item = first; item != first + count; ++item) setInBulk(item->key, std::move(item->value), seen);
  }

  /// Takes the entries of an empty record as they stand, in order; a repeated key then keeps its first place and takes
  /// the later value, as with Set.
  void Adopt(std::vector<Entry>&& entries) {
    if (!entries_.empty() || hasRepeat(entries)) {
      for (Entry& entry : entries) Set(std::move(entry.key), std::move(entry.value));
    } else {
      entries_.reserve(entries.size());
      for (Entry& entry : entries) entries_.push_back(std::move(entry));
      reindex();
    }
    entries.clear();
  }

  bool Remove(std::string_view key) {
    const Entry* found = Find(key);
    if (found == nullptr) return false;
    entries_.erase(entries_.begin() + (found - entries_.data()));
    reindex();
    return true;
  }

  void Clear() {
    entries_.clear();
    slots_.clear();
  }

 private:
  static constexpr size_t kFirstCapacity = 6;
  static constexpr size_t kLargestScanned = 24;
  static constexpr uint32_t kFree = UINT32_MAX;

  static constexpr unsigned kSignatureMask = 63;
  /// Marks a bulk of adds that goes through Set.
  static constexpr uint64_t kEverySignature = UINT64_MAX;

  /// A repeated key is rare: a bit per key's length and ends tells most new keys from the ones seen, without a scan.
  /// An empty record small enough to be scanned starts with no bit set; any other has every bit set and uses Set.
  uint64_t startBulk(size_t count) {
    const bool scanned = entries_.empty() && slots_.empty() && count <= kLargestScanned;
    if (scanned) entries_.reserve(count);
    return scanned ? 0 : kEverySignature;
  }

  /// Whether two entries share a key, looked up only for keys that may have been seen.
  static bool hasRepeat(std::span<const Entry> entries) {
    if (entries.size() > kLargestScanned) {
      std::vector<std::string_view> keys(entries.size());
      std::transform(entries.begin(), entries.end(), keys.begin(),
                     [](const Entry& entry) -> std::string_view { return entry.key; });
      std::sort(keys.begin(), keys.end());
      return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }
    uint64_t seen = 0;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
      const uint64_t bit = uint64_t{1} << (signatureOf(entry->key) & kSignatureMask);
      const auto sameKey = [&](const Entry& other) { return other.key == entry->key; };
      if ((seen & bit) != 0 && std::any_of(entries.begin(), entry, sameKey)) return true;
      seen |= bit;
    }
    return false;
  }

  template <typename Key, typename Value>
  void setInBulk(Key&& key, Value&& value, uint64_t& seen) {
    const uint64_t bit = uint64_t{1} << (signatureOf(key) & kSignatureMask);
    if ((seen & bit) != 0) {
      Set(std::forward<Key>(key), std::forward<Value>(value));
    } else {
      append(std::forward<Key>(key), std::forward<Value>(value));
    }
    seen |= bit;
  }

  template <typename Key, typename Value>
  void append(Key&& key, Value&& value) {
    entries_.emplace_back(std::forward<Key>(key), std::forward<Value>(value));
  }

  /// The first and the last word of two texts of that size, which are one to two words long.
  template <typename Word>
  static bool sameWords(const char* a, const char* b, size_t size) {
    Word firstA, firstB, lastA, lastB;
    std::memcpy(&firstA, a, sizeof(Word));
    std::memcpy(&firstB, b, sizeof(Word));
    std::memcpy(&lastA, a + size - sizeof(Word), sizeof(Word));
    std::memcpy(&lastB, b + size - sizeof(Word), sizeof(Word));
    return ((firstA ^ firstB) | (lastA ^ lastB)) == 0;
  }

  static unsigned signatureOf(std::string_view key) {
    if (key.empty()) return 0;
    return static_cast<unsigned>(key.size() * 7 + static_cast<unsigned char>(key.front()) * 3 +
                                 static_cast<unsigned char>(key.back()));
  }

  /// The slot that holds the key's position, or the free one where it belongs.
  uint32_t& slotOf(std::string_view key) {
    const size_t mask = slots_.size() - 1;
    size_t slot = std::hash<std::string_view>{}(key)&mask;
    while (slots_[slot] != kFree && !SameKey(entries_[slots_[slot]].key, key)) slot = (slot + 1) & mask;
    return slots_[slot];
  }

  void reindex() {
    slots_.clear();
    if (entries_.size() <= kLargestScanned) return;
    slots_.assign(std::bit_ceil(entries_.size() * 4), kFree);
    for (uint32_t position = 0; position < entries_.size(); ++position) slotOf(entries_[position].key) = position;
  }

  std::conditional_t<kInline == 0, EntryRun<Entry>, InlineEntries<Entry, kInline>> entries_;
  std::vector<uint32_t> slots_;
};

/// Whether two map handles hold equal values under the same keys, in any order.
template <typename Map>
bool HaveSameEntries(const Map& first, const Map& second) {
  return first.Count() == second.Count() && std::all_of(first.begin(), first.end(), [&](const auto& entry) {
           return second.ContainsKey(entry.key) && second.Get(entry.key) == entry.value;
         });
}

}  // namespace vorn
