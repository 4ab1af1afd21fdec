#include "core/realtime_object.h"

#include <utility>

#include "core/block_pool.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/keyed_entries.h"

namespace vorn {

RealtimeObject::RealtimeObject(std::initializer_list<Item> items)
    : entries_(std::allocate_shared<KeyedEntries<RealtimeEntry>>(PooledAllocator<void>(), items.size())) {
  entries_->TakeAll(items.begin(), items.size());
}

RealtimeObject RealtimeObject::New() { return RealtimeObject(std::initializer_list<Item>()); }

RealtimeObject RealtimeObject::FromJson(const JsonMap& map) {
  RealtimeObject object = New();
  for (const auto& [key, value] : map) object.Put(key, RealtimeValue::FromJson(value));
  return object;
}

RealtimeObject RealtimeObject::FromJsonText(std::string_view text) { return FromJson(JsonValue::Parse(text).AsMap()); }

RealtimeObject RealtimeObject::FromEntries(std::vector<RealtimeEntry>&& entries) {
  RealtimeObject object = New();
  object.entries_->Adopt(std::move(entries));
  return object;
}

int RealtimeObject::Count() const { return static_cast<int>(end() - begin()); }
bool RealtimeObject::ContainsKey(std::string_view key) const { return entries_ && entries_->Find(key) != nullptr; }

std::vector<std::string> RealtimeObject::GetKeys() const {
  std::vector<std::string> keys;
  for (const RealtimeEntry& entry : *this) keys.push_back(entry.key);
  return keys;
}

const RealtimeValue& RealtimeObject::Get(std::string_view key) const {
  static const RealtimeValue kNull;
  const RealtimeEntry* entry = entries_ ? entries_->Find(key) : nullptr;
  return entry != nullptr ? entry->value : kNull;
}

bool RealtimeObject::GetBool(std::string_view key) const { return Get(key).ToBool(); }
int RealtimeObject::GetInt(std::string_view key) const { return Get(key).ToInt(); }
int64_t RealtimeObject::GetLong(std::string_view key) const { return Get(key).ToLong(); }
float RealtimeObject::GetFloat(std::string_view key) const { return Get(key).ToFloat(); }
double RealtimeObject::GetDouble(std::string_view key) const { return Get(key).ToDouble(); }
std::string RealtimeObject::GetString(std::string_view key) const { return Get(key).ToString(); }
std::vector<int> RealtimeObject::GetIntArray(std::string_view key) const { return Get(key).ToIntArray(); }
std::vector<std::string> RealtimeObject::GetStringArray(std::string_view key) const { return Get(key).ToStringArray(); }
RealtimeObject RealtimeObject::GetObject(std::string_view key) const { return Get(key).AsObject(); }
RealtimeArray RealtimeObject::GetArray(std::string_view key) const { return Get(key).AsArray(); }

const RealtimeObject& RealtimeObject::Put(std::string_view key, RealtimeValue value) const {
  if (!entries_) entries_ = New().entries_;
  entries_->Set(key, std::move(value));
  return *this;
}

const RealtimeObject& RealtimeObject::PutBool(std::string_view key, bool value) const { return Put(key, value); }
const RealtimeObject& RealtimeObject::PutInt(std::string_view key, int value) const { return Put(key, value); }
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
const RealtimeObject& RealtimeObject::PutObject(std::string_view key, RealtimeObject value) const {
  return Put(key, std::move(value));
}
const RealtimeObject& RealtimeObject::PutArray(std::string_view key, RealtimeArray value) const {
  return Put(key, std::move(value));
}

bool RealtimeObject::Remove(std::string_view key) const { return entries_ && entries_->Remove(key); }

void RealtimeObject::Clear() const {
  if (entries_) entries_->Clear();
}

RealtimeObject RealtimeObject::Clone() const {
  RealtimeObject copy = entries_ ? New() : RealtimeObject();
  for (const auto& [key, value] : *this) copy.Put(key, value.Clone());
  return copy;
}

std::string RealtimeObject::ToJson() const {
  std::string out;
  JsonWriter::AppendObject(out, *this);
  return out;
}

JsonMap RealtimeObject::ToDictionary() const { return JsonValue::Parse(ToJson()).AsMap(); }

const RealtimeEntry* RealtimeObject::begin() const { return entries_ ? entries_->All().data() : nullptr; }
const RealtimeEntry* RealtimeObject::end() const { return entries_ ? begin() + entries_->All().size() : nullptr; }

bool RealtimeObject::operator==(const RealtimeObject& other) const { return HaveSameEntries(*this, other); }

}  // namespace vorn
