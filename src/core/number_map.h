#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "engine/storage/obscured.h"

namespace vorn {

/// Shared handle to a map of text keys to obscured ints or floats, in insertion order: skill levels, runes,
/// resistances, support bonuses. Absent, shared and copied like JsonMap.
template <typename T>
class NumberMap {
 public:
  struct Entry {
    std::string key;
    Obscured<T> value;
  };

  NumberMap() = default;
  NumberMap(std::initializer_list<Entry> entries);
  static NumberMap New();

  explicit operator bool() const { return entries_ != nullptr; }
  bool IsNullOrEmpty() const { return Count() == 0; }
  int Count() const;
  bool ContainsKey(std::string_view key) const;
  /// 0 for a missing key.
  T Get(std::string_view key) const;

  void Set(std::string_view key, T value) const;
  bool Remove(std::string_view key) const;
  void Clear() const;

  NumberMap Clone() const;
  bool IsSame(const NumberMap& other) const { return entries_ == other.entries_; }
  /// The values as JSON numbers: {"f":12}.
  JsonMap ToNumbers() const;
  /// The values as decimal texts, as battle logs carry them: {"f":"12"}.
  JsonMap ToTexts() const;

  const Entry* begin() const;
  const Entry* end() const;

 private:
  mutable std::shared_ptr<KeyedEntries<Entry>> entries_;
};

using ObscuredIntMap = NumberMap<int>;
using ObscuredFloatMap = NumberMap<float>;

extern template class NumberMap<int>;
extern template class NumberMap<float>;

}  // namespace vorn
