#include <algorithm>
#include <utility>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/keyed_entries.h"
#include "core/realtime_object.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

/// The integer reads leave a trace of an absent map or a null value, though not of a missing key.
const JsonValue& tracedRead(const JsonMap& map, std::string_view key) {
  const JsonValue& value = map.Get(key);
  if (value.IsNull() && (!map || map.ContainsKey(key))) Log::Debug("key ne {}", key);
  return value;
}

}  // namespace

JsonMap::JsonMap(std::initializer_list<Item> items)
    : entries_(std::make_shared<KeyedEntries<JsonEntry>>(items.size())) {
  entries_->TakeAll(items.begin(), items.size());
}

JsonMap JsonMap::New() { return JsonMap(std::initializer_list<Item>()); }

int JsonMap::Count() const { return static_cast<int>(end() - begin()); }
bool JsonMap::ContainsKey(std::string_view key) const { return entries_ && entries_->Find(key) != nullptr; }
std::string JsonMap::FirstKey() const { return IsNullOrEmpty() ? "" : begin()->key; }

std::vector<std::string> JsonMap::ListKey() const {
  std::vector<std::string> keys;
  for (const JsonEntry& entry : *this) keys.push_back(entry.key);
  return keys;
}

const JsonValue& JsonMap::Get(std::string_view key) const {
  static const JsonValue kNull;
  const JsonEntry* entry = entries_ ? entries_->Find(key) : nullptr;
  return entry != nullptr ? entry->value : kNull;
}

// A whole number beyond an int stops at its end, as a countdown or a count that far off still reads as far off.
ClampedInt JsonMap::GetInt(std::string_view key) const { return ClampedInt(tracedRead(*this, key).ToLong()); }
ClampedLong JsonMap::GetLong(std::string_view key) const { return ClampedLong(tracedRead(*this, key).ToLong()); }
ClampedUInt JsonMap::GetUInt(std::string_view key) const { return Get(key).ToUInt(); }
float JsonMap::GetFloat(std::string_view key) const { return Get(key).ToFloat(); }
double JsonMap::GetDouble(std::string_view key) const { return Get(key).ToDouble(); }
bool JsonMap::GetBool(std::string_view key) const { return Get(key).ToBool(); }
std::string JsonMap::GetString(std::string_view key) const { return Get(key).ToString(); }
JsonMap JsonMap::GetDictionary(std::string_view key) const { return Get(key).AsMap(); }
JsonList JsonMap::GetList(std::string_view key) const { return Get(key).AsList(); }

std::optional<std::string> JsonMap::FindString(std::string_view key) const {
  const JsonValue& value = Get(key);
  if (value.IsNull()) return std::nullopt;
  return value.ToString();
}

const JsonMap& JsonMap::Set(std::string_view key, JsonValue value) const {
  if (!entries_) entries_ = New().entries_;
  entries_->Set(key, std::move(value));
  return *this;
}

bool JsonMap::Remove(std::string_view key) const { return entries_ && entries_->Remove(key); }

void JsonMap::Clear() const {
  if (entries_) entries_->Clear();
}

JsonMap JsonMap::Clone() const {
  JsonMap copy = entries_ ? New() : JsonMap();
  for (const auto& [key, value] : *this) copy.Set(key, value.Clone());
  return copy;
}

JsonMap JsonMap::ShallowCopy() const {
  JsonMap copy;
  if (entries_) copy.entries_ = std::make_shared<KeyedEntries<JsonEntry>>(*entries_);
  return copy;
}

std::string JsonMap::ToJson() const {
  std::string out;
  JsonWriter::AppendObject(out, *this);
  return out;
}

namespace {

/// Text that the writer copies as it stands and the reader gives back unchanged.
bool isPlain(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char byte) { return byte >= ' ' && byte <= '~'; });
}

RealtimeObject sfsObjectOf(const JsonMap& map);

/// What writing the value and reading it back gives. Numbers with a fraction and texts beyond printable ASCII take
/// that way, since the written digits and escapes decide what comes back; all else converts as it stands.
RealtimeValue sfsValueOf(const JsonValue& value) {
  switch (value.GetKind()) {
    case JsonValue::Kind::Null:
      return nullptr;
    case JsonValue::Kind::Bool:
      return value.ToBool();
    case JsonValue::Kind::Integer:
      return std::in_range<int>(value.ToLong().Value()) ? RealtimeValue(value.ToInt()) : RealtimeValue(value.ToLong());
    case JsonValue::Kind::Text: {
      if (const std::string text = value.ToString(); isPlain(text)) return text;
      break;
    }
    case JsonValue::Kind::Map:
      return sfsObjectOf(value.AsMap());
    case JsonValue::Kind::List: {
      const RealtimeArray array = RealtimeArray::New();
      for (const JsonValue& item : value.AsList()) array.Add(sfsValueOf(item));
      return array;
    }
    default:
      break;
  }
  return RealtimeValue::FromJson(JsonValue::Parse(value.ToJson()));
}

RealtimeObject sfsObjectOf(const JsonMap& map) {
  const RealtimeObject object = RealtimeObject::New();
  for (const auto& [key, value] : map) {
    object.Put(isPlain(key) ? key : JsonValue::Parse(JsonValue(key).ToJson()).ToString(), sfsValueOf(value));
  }
  return object;
}

}  // namespace

RealtimeObject JsonMap::ToSFSObject() const { return sfsObjectOf(*this); }

const JsonEntry* JsonMap::begin() const { return entries_ ? entries_->All().data() : nullptr; }
const JsonEntry* JsonMap::end() const { return entries_ ? begin() + entries_->All().size() : nullptr; }

bool JsonMap::operator==(const JsonMap& other) const { return HaveSameEntries(*this, other); }

}  // namespace vorn
