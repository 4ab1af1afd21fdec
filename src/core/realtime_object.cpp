/*
 * Keeps a key-value object as a counted handle on a pooled record, so copying an object shares its
 * entries. Reads go through entriesIfAny, which leaves an absent handle absent, while Put goes
 * through entries(), which makes the record on demand. The typed getters are Get followed by a
 * conversion of the value found, and the typed putters all end in Put. Writes are const because
 * they change the shared record: each handle on it sees them.
 */
#include "core/realtime_object.h"

#include <utility>

#include "core/block_pool.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/keyed_entries.h"

namespace vorn {

/// A reply makes and frees hundreds of objects a turn, so their records come from the pool of their size.
struct RealtimeObject::Record : SharedRecord {
  explicit Record(size_t capacity) : entries(capacity) {}

  KeyedEntries<RealtimeEntry> entries;
};

// A new record already counts one handle, so this takes it over without adding another; an extra
// add would keep the record from ever being freed.
RealtimeObject::RealtimeObject(Record* record) noexcept : record_(record) {}

// Empty braces pick the default constructor instead, and so give an absent handle.
RealtimeObject::RealtimeObject(std::initializer_list<Item> items) : RealtimeObject(withRoom(items.size())) {
  // The handle frees the record should a key fail to be made.
  entries().TakeAll(items.begin(), items.size());
}

RealtimeObject RealtimeObject::New() { return withRoom(0); }

RealtimeObject RealtimeObject::withRoom(size_t capacity) { return RealtimeObject(MakeInPool<Record>(capacity)); }

// Called by RecordHandle when the count reaches zero. SharedRecord has no virtual destructor, so
// the cast back to Record is what gets the entries destroyed.
void RealtimeObject::freeRecord(SharedRecord* record) noexcept { FreeToPool(static_cast<Record*>(record)); }

KeyedEntries<RealtimeEntry>& RealtimeObject::entries() const {
  // Handles copied while this one was absent stay absent: after `b = a`, a first b.Put leaves a
  // empty.
  if (!record_) record_ = std::move(New().record_);
  return static_cast<Record*>(record_.Get())->entries;
}

KeyedEntries<RealtimeEntry>* RealtimeObject::entriesIfAny() const {
  return record_ ? &static_cast<Record*>(record_.Get())->entries : nullptr;
}

RealtimeObject RealtimeObject::FromJson(const JsonMap& map) {
  // Starts from New() so that an empty map gives a present, empty object; an absent one would turn
  // into null when stored as a value.
  RealtimeObject object = New();
  for (const auto& [key, value] : map) object.Put(key, RealtimeValue::FromJson(value));
  return object;
}

RealtimeObject RealtimeObject::FromJsonText(std::string_view text) { return FromJson(JsonValue::Parse(text).AsMap()); }

RealtimeObject RealtimeObject::FromEntries(std::vector<RealtimeEntry>&& entries) {
  RealtimeObject object = New();
  object.entries().Adopt(std::move(entries));
  return object;
}

// An absent handle has null for both ends, and their difference is 0.
int RealtimeObject::Count() const { return static_cast<int>(end() - begin()); }
bool RealtimeObject::ContainsKey(std::string_view key) const {
  KeyedEntries<RealtimeEntry>* entries = entriesIfAny();
  return entries != nullptr && entries->Find(key) != nullptr;
}

std::vector<std::string> RealtimeObject::GetKeys() const {
  std::vector<std::string> keys;
  for (const RealtimeEntry& entry : *this) keys.push_back(entry.key);
  return keys;
}

// The shared null is static so that the reference outlives the call. A missing key, an absent
// handle and a stored null all read alike here; ContainsKey tells a stored null apart.
const RealtimeValue& RealtimeObject::Get(std::string_view key) const {
  static const RealtimeValue kNull;
  KeyedEntries<RealtimeEntry>* entries = entriesIfAny();
  const RealtimeEntry* entry = entries != nullptr ? entries->Find(key) : nullptr;
  return entry != nullptr ? entry->value : kNull;
}

// Bools and strings are not converted: a stored int 1 reads as false here, and as "" through
// GetString.
bool RealtimeObject::GetBool(std::string_view key) const { return Get(key).ToBool(); }
ClampedInt RealtimeObject::GetInt(std::string_view key) const { return Get(key).ToInt(); }
ClampedLong RealtimeObject::GetLong(std::string_view key) const { return Get(key).ToLong(); }
float RealtimeObject::GetFloat(std::string_view key) const { return Get(key).ToFloat(); }
double RealtimeObject::GetDouble(std::string_view key) const { return Get(key).ToDouble(); }
std::string RealtimeObject::GetString(std::string_view key) const { return Get(key).ToString(); }
std::vector<ClampedInt> RealtimeObject::GetIntArray(std::string_view key) const { return Get(key).ToIntArray(); }
std::vector<std::string> RealtimeObject::GetStringArray(std::string_view key) const { return Get(key).ToStringArray(); }
// The result shares the nested record, so writes to it show up in this object. For a missing key
// it is an absent handle, and what is written to that does not reach this object.
RealtimeObject RealtimeObject::GetObject(std::string_view key) const { return Get(key).AsObject(); }
RealtimeArray RealtimeObject::GetArray(std::string_view key) const { return Get(key).AsArray(); }

// The value is taken by value, so one read from this same object with Get is copied before the
// entries change.
const RealtimeObject& RealtimeObject::Put(std::string_view key, RealtimeValue value) const {
  entries().Set(key, std::move(value));
  return *this;
}

const RealtimeObject& RealtimeObject::PutBool(std::string_view key, bool value) const { return Put(key, value); }
const RealtimeObject& RealtimeObject::PutInt(std::string_view key, int value) const { return Put(key, value); }
// The parameter's type sets the stored type: 5 put here is a Long, and does not equal the Int 5
// that PutInt stores.
const RealtimeObject& RealtimeObject::PutLong(std::string_view key, int64_t value) const { return Put(key, value); }
const RealtimeObject& RealtimeObject::PutFloat(std::string_view key, float value) const { return Put(key, value); }
const RealtimeObject& RealtimeObject::PutDouble(std::string_view key, double value) const { return Put(key, value); }
const RealtimeObject& RealtimeObject::PutString(std::string_view key, std::string_view value) const {
  return Put(key, value);
}
const RealtimeObject& RealtimeObject::PutIntArray(std::string_view key, std::vector<int> value) const {
  return Put(key, std::move(value));
}
const RealtimeObject& RealtimeObject::PutStringArray(std::string_view key, std::vector<std::string> value) const {
  return Put(key, std::move(value));
}
// Stores the handle, not a copy, and an absent one as null. An object must not end up inside
// itself: its record would hold its own handle and never be freed, and Clone would not end.
const RealtimeObject& RealtimeObject::PutObject(std::string_view key, RealtimeObject value) const {
  return Put(key, std::move(value));
}
const RealtimeObject& RealtimeObject::PutArray(std::string_view key, RealtimeArray value) const {
  return Put(key, std::move(value));
}

// Testing the handle first keeps a removal from making a record just to find nothing in it.
bool RealtimeObject::Remove(std::string_view key) const { return record_ && entries().Remove(key); }

// The record stays, so the handle still tests true and the others that share it become empty too.
void RealtimeObject::Clear() const {
  if (record_) entries().Clear();
}

RealtimeObject RealtimeObject::Clone() const {
  // An absent object clones to an absent one, and an empty one to an empty record of its own.
  RealtimeObject copy = record_ ? New() : RealtimeObject();
  for (const auto& [key, value] : *this) copy.Put(key, value.Clone());
  return copy;
}

std::string RealtimeObject::ToJson() const {
  std::string out;
  JsonWriter::AppendObject(out, *this);
  return out;
}

// Going through text drops the wire types: a Long 5 comes back as a plain whole number, which
// FromJson would make an Int.
JsonMap RealtimeObject::ToDictionary() const { return JsonValue::Parse(ToJson()).AsMap(); }

// Points straight into the entries, and is null like end() for an absent handle, so a loop over it
// runs zero times.
const RealtimeEntry* RealtimeObject::begin() const {
  KeyedEntries<RealtimeEntry>* entries = entriesIfAny();
  return entries != nullptr ? entries->All().data() : nullptr;
}
const RealtimeEntry* RealtimeObject::end() const {
  KeyedEntries<RealtimeEntry>* entries = entriesIfAny();
  return entries != nullptr ? entries->All().data() + entries->All().size() : nullptr;
}

bool RealtimeObject::operator==(const RealtimeObject& other) const { return HaveSameEntries(*this, other); }

}  // namespace vorn
