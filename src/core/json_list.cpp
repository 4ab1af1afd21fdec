/*
 * Implements the list handle over a vector that its copies share. Reads go through begin and end,
 * which are both null for an absent handle, so it reads as empty. Writes go through Items, which
 * makes the vector on first use; a handle copied before that stays absent and does not see the
 * write.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "core/json.h"
#include "core/json_writer.h"

namespace vorn {
namespace {

template <typename Result>
std::vector<Result> convertEach(const JsonList& list, Result (JsonValue::*convert)() const) {
  std::vector<Result> results;
  results.reserve(list.Count());
  for (const JsonValue& item : list) results.push_back((item.*convert)());
  return results;
}

// Runs before Items is called, so a refused position leaves an absent list absent. Insert passes
// Count() + 1 as the limit: with 3 items, position 3 appends and 4 throws.
void requireBelow(int index, int limit) {
  if (index < 0 || index >= limit) throw std::out_of_range("JSON list has no position " + std::to_string(index));
}

}  // namespace

JsonList::JsonList(std::initializer_list<JsonValue> items) : items_(std::make_shared<std::vector<JsonValue>>(items)) {}

// The explicit empty list picks the constructor above; `JsonList()` would give an absent handle.
JsonList JsonList::New() { return JsonList(std::initializer_list<JsonValue>()); }

int JsonList::Count() const { return static_cast<int>(end() - begin()); }
bool JsonList::Contains(const JsonValue& value) const { return std::find(begin(), end(), value) != end(); }

const JsonValue& JsonList::operator[](int index) const {
  static const JsonValue kNull;
  return index >= 0 && index < Count() ? begin()[index] : kNull;
}

std::vector<JsonMap> JsonList::Maps() const {
  std::vector<JsonMap> maps = convertEach(*this, &JsonValue::AsMap);
  // Items that are no maps came back as absent handles, which test false. An empty map is present
  // and stays: [1, {}] gives one map.
  std::erase_if(maps, std::logical_not());
  return maps;
}

std::vector<ClampedInt> JsonList::ToInts() const { return convertEach(*this, &JsonValue::ToInt); }
std::vector<float> JsonList::ToFloats() const { return convertEach(*this, &JsonValue::ToFloat); }
std::vector<std::string> JsonList::ToStrings() const { return convertEach(*this, &JsonValue::ToString); }

const JsonList& JsonList::Add(JsonValue value) const {
  Items().push_back(std::move(value));
  return *this;
}

void JsonList::Set(int index, JsonValue value) const {
  requireBelow(index, Count());
  Items()[index] = std::move(value);
}

void JsonList::Insert(int index, JsonValue value) const {
  requireBelow(index, Count() + 1);
  Items().insert(Items().begin() + index, std::move(value));
}

void JsonList::RemoveAt(int index) const {
  requireBelow(index, Count());
  Items().erase(Items().begin() + index);
}

void JsonList::Clear() const {
  // Empties the vector for every handle that shares it, and keeps this one present.
  if (items_) items_->clear();
}

std::vector<JsonValue>& JsonList::Items() const {
  if (!items_) items_ = std::make_shared<std::vector<JsonValue>>();
  return *items_;
}

JsonList JsonList::Clone() const {
  JsonList copy;
  // Items makes the vector even for no items, so an empty list's clone is present too.
  if (items_) copy.Items() = convertEach(*this, &JsonValue::Clone);
  return copy;
}

JsonList JsonList::ShallowCopy() const { return items_ ? From(*this) : JsonList(); }

std::string JsonList::ToJson() const {
  std::string out;
  JsonWriter::AppendArray(out, *this);
  return out;
}

const JsonValue* JsonList::begin() const { return items_ ? items_->data() : nullptr; }
const JsonValue* JsonList::end() const { return items_ ? begin() + items_->size() : nullptr; }

bool JsonList::operator==(const JsonList& other) const {
  // Compares item by item, so an absent list equals an empty one.
  return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace vorn
