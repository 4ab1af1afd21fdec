/*
 * Implements an array handle whose items live in a pooled record. A handle may have no record at
 * all: reads then see an empty range, and the first write through items() creates the record. The
 * methods are const because they change the record and not the handle's value, so constness does
 * not protect the contents.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/block_pool.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/keyed_entries.h"
#include "core/realtime_object.h"

namespace vorn {

namespace {

/// Most arrays of a reply, its waves, steps and lists of pieces, hold a few items, which live in the array's record.
constexpr size_t kInlineItems = 8;

}  // namespace

// A reply makes and frees an array for every wave, step and list of pieces, so their records come from the pool of
// their size, as the objects' do.
struct RealtimeArray::Record : SharedRecord {
  // Items beyond the inline capacity need storage outside the record.
  InlineEntries<RealtimeValue, kInlineItems> items;
};

RealtimeArray::RealtimeArray(std::initializer_list<RealtimeValue> items) : RealtimeArray(New()) {
  EntryRun<RealtimeValue>& own = this->items();
  own.reserve(items.size());
  for (const RealtimeValue& item : items) own.push_back(RealtimeValue(item));
}

RealtimeArray RealtimeArray::New() {
  RealtimeArray array;
  array.record_ = RecordHandle<RealtimeArray>(MakeInPool<Record>());
  return array;
}

// The handle knows only the base type; the cast gives FreeToPool the full record type that
// MakeInPool created.
void RealtimeArray::freeRecord(SharedRecord* record) noexcept { FreeToPool(static_cast<Record*>(record)); }

EntryRun<RealtimeValue>& RealtimeArray::items() const {
  // A handle copied before this point stays without a record and does not see items added here
  // later.
  if (!record_) record_ = std::move(New().record_);
  return static_cast<Record*>(record_.Get())->items;
}

// The reading counterpart of items(): it returns null instead of creating a record, so looking at
// an array allocates nothing.
const EntryRun<RealtimeValue>* RealtimeArray::itemsIfAny() const {
  return record_ ? &static_cast<const Record*>(record_.Get())->items : nullptr;
}

RealtimeArray RealtimeArray::FromJson(const JsonList& list) {
  RealtimeArray array = New();
  for (const JsonValue& item : list) array.Add(RealtimeValue::FromJson(item));
  return array;
}

int RealtimeArray::Count() const { return static_cast<int>(end() - begin()); }

const RealtimeValue& RealtimeArray::operator[](int index) const {
  static const RealtimeValue kNull;
  // A position outside the array yields one shared null value instead of an error, and the getters
  // below convert that. A reference to a real item lasts only until the array grows or shrinks.
  return index >= 0 && index < Count() ? begin()[index] : kNull;
}

ClampedInt RealtimeArray::GetInt(int index) const { return ClampedInt((*this)[index].ToInt()); }
std::string RealtimeArray::GetString(int index) const { return (*this)[index].ToString(); }
RealtimeObject RealtimeArray::GetObject(int index) const { return (*this)[index].AsObject(); }
RealtimeArray RealtimeArray::GetArray(int index) const { return (*this)[index].AsArray(); }

std::vector<RealtimeObject> RealtimeArray::Objects() const {
  std::vector<RealtimeObject> objects;
  for (const RealtimeValue& item : *this) {
    // Items that are not objects are dropped, so positions in the result may differ from those in
    // the array.
    if (RealtimeObject object = item.AsObject()) objects.push_back(std::move(object));
  }
  return objects;
}

const RealtimeArray& RealtimeArray::Add(RealtimeValue value) const {
  items().push_back(std::move(value));
  return *this;
}

void RealtimeArray::RemoveAt(int index) const {
  // Unlike reading, removing at a bad position throws. Later items move down by one, so a forward
  // loop must not advance after a removal.
  if (index < 0 || index >= Count()) throw std::out_of_range("realtime array has no position " + std::to_string(index));
  items().erase(items().begin() + index);
}

void RealtimeArray::Clear() const {
  if (record_) items().clear();
}

std::span<RealtimeValue> RealtimeArray::Items() const {
  EntryRun<RealtimeValue>& own = items();
  // The span points into the current storage and must not be used after an Add.
  return {own.data(), own.size()};
}

RealtimeArray RealtimeArray::Clone() const {
  // Keeps a handle without a record as it is, rather than turning it into an empty array. Each
  // item is cloned in turn, so nested arrays and objects go through their own Clone.
  RealtimeArray copy = record_ ? New() : RealtimeArray();
  for (const RealtimeValue& item : *this) copy.Add(item.Clone());
  return copy;
}

std::string RealtimeArray::ToJson() const {
  std::string out;
  JsonWriter::AppendArray(out, *this);
  return out;
}

const RealtimeValue* RealtimeArray::begin() const {
  const EntryRun<RealtimeValue>* own = itemsIfAny();
  // Null here pairs with null from end(), which makes loops run zero times and Count return 0.
  return own != nullptr ? own->data() : nullptr;
}
const RealtimeValue* RealtimeArray::end() const {
  const EntryRun<RealtimeValue>* own = itemsIfAny();
  return own != nullptr ? own->data() + own->size() : nullptr;
}

bool RealtimeArray::operator==(const RealtimeArray& other) const {
  // Compares lengths as well as items, in order; an array without a record equals an empty one.
  return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace vorn
