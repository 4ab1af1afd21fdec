/*
 * Backs a copyable handle to keyed numbers with one shared KeyedEntries store. Copies of a handle
 * point at the same store, so a write through one shows in the others, while Clone makes a
 * separate store. A default handle has no store: reads take it as empty, Remove and Clear do
 * nothing, and Set makes a store on demand. The JSON conversions and Count rest on begin and end.
 */
#include "core/number_map.h"

#include "core/keyed_entries.h"

namespace vorn {

template <typename T>
NumberMap<T>::NumberMap(std::initializer_list<Entry> entries)
    : entries_(std::make_shared<KeyedEntries<Entry>>(entries.size())) {
  for (const Entry& entry : entries) Set(entry.key, entry.value);
}

template <typename T>
NumberMap<T> NumberMap<T>::New() {
  // The explicit empty list picks the constructor that allocates a store; a plain NumberMap()
  // would give an absent handle.
  return NumberMap(std::initializer_list<Entry>());
}

template <typename T>
int NumberMap<T>::Count() const {
  // Without a store both pointers are null, and their difference is 0.
  return static_cast<int>(end() - begin());
}

template <typename T>
bool NumberMap<T>::ContainsKey(std::string_view key) const {
  return entries_ && entries_->Find(key) != nullptr;
}

template <typename T>
T NumberMap<T>::Get(std::string_view key) const {
  const Entry* entry = entries_ ? entries_->Find(key) : nullptr;
  return entry != nullptr ? entry->value.Value() : 0;
}

template <typename T>
void NumberMap<T>::Set(std::string_view key, T value) const {
  // Copies taken while this handle was still absent do not join the store made here.
  if (!entries_) entries_ = New().entries_;
  entries_->Set(key, value);
}

template <typename T>
bool NumberMap<T>::Remove(std::string_view key) const {
  return entries_ && entries_->Remove(key);
}

template <typename T>
void NumberMap<T>::Clear() const {
  if (entries_) entries_->Clear();
}

template <typename T>
NumberMap<T> NumberMap<T>::Clone() const {
  NumberMap copy;
  if (entries_) copy.entries_ = std::make_shared<KeyedEntries<Entry>>(*entries_);
  return copy;
}

template <typename T>
JsonMap NumberMap<T>::ToNumbers() const {
  JsonMap map = JsonMap::New();
  for (const Entry& entry : *this) map.Set(entry.key, entry.value);
  return map;
}

template <typename T>
JsonMap NumberMap<T>::ToTexts() const {
  JsonMap map = JsonMap::New();
  for (const Entry& entry : *this) map.Set(entry.key, JsonValue(entry.value).ToString());
  return map;
}

template <typename T>
auto NumberMap<T>::begin() const -> const Entry* {
  return entries_ ? entries_->All().data() : nullptr;
}

template <typename T>
auto NumberMap<T>::end() const -> const Entry* {
  return entries_ ? begin() + entries_->All().size() : nullptr;
}

// The member bodies are visible only here, so another value type needs its own line here to link.
template class NumberMap<int>;
template class NumberMap<float>;

ObscuredIntMap JsonMap::ToDictionaryObscuredInt() const {
  auto numbers = ObscuredIntMap::New();
  for (const auto& [key, value] : *this) numbers.Set(key, value.ToInt().Value());
  return numbers;
}

ObscuredFloatMap JsonMap::ToDictionaryObscuredFloat() const {
  auto numbers = ObscuredFloatMap::New();
  for (const auto& [key, value] : *this) numbers.Set(key, value.ToFloat());
  return numbers;
}

ObscuredIntMap JsonMap::GetDictionaryObscuredInt(std::string_view key) const {
  const JsonMap map = GetDictionary(key);
  // A missing dictionary gives an absent map, an empty one a map that is present with no entries.
  return map ? map.ToDictionaryObscuredInt() : ObscuredIntMap();
}

ObscuredFloatMap JsonMap::GetDictionaryObscuredFloat(std::string_view key) const {
  const JsonMap map = GetDictionary(key);
  return map ? map.ToDictionaryObscuredFloat() : ObscuredFloatMap();
}

}  // namespace vorn
