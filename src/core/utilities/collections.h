/*
 * Small helpers over standard containers. Those in GameExtension look into a container or change
 * it in place, while AddToArray() takes its source by value and returns the extended list.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "core/utilities/device.h"

namespace vorn {

/// `table[first][second]`; looking up a first key creates its inner map.
template <typename First, typename Second, typename Value>
using MultiKeyDictionary = std::map<First, std::map<Second, Value>>;

}  // namespace vorn

namespace vorn::GameExtension {

/// The map's value for the key, or the value type's default.
template <typename Map, typename Key>
typename Map::mapped_type Get(const Map& map, const Key& key) {
  // Searching instead of indexing adds no entry for a missing key. The caller cannot tell a
  // missing key from a stored default.
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

template <typename Map>
void Put(Map& map, const typename Map::key_type& key, typename Map::mapped_type value) {
  // Replaces the value of a key that exists, where a plain insert would keep the old one.
  map.insert_or_assign(key, std::move(value));
}

template <typename Map>
void AppendListInDictionary(Map& map, const typename Map::key_type& key, typename Map::mapped_type::value_type item) {
  // Indexing creates an empty list for a new key, so the first item needs no preparation.
  map[key].push_back(std::move(item));
}

template <typename Container, typename Item>
bool Contains(const Container& items, const Item& item) {
  return std::find(std::begin(items), std::end(items), item) != std::end(items);
}

template <typename Map>
std::vector<typename Map::key_type> GetKeys(const Map& map) {
  std::vector<typename Map::key_type> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

/// Shuffles in place with the engine's random source.
template <typename Item>
void Shuffle(std::vector<Item>& items) {
  // Made signed before the subtraction: an empty list gives -1 and the loop is skipped.
  const int last = static_cast<int>(items.size()) - 1;
  // An item may swap with itself. With three items the picks are out of 3 and then 2, one for each
  // of the 6 orders.
  for (int i = 0; i < last; ++i) std::swap(items[i], items[GameUtilities::RandomRange(i, last)]);
}

}  // namespace vorn::GameExtension

namespace vorn::GameUtilities {

template <typename Item>
std::vector<Item> AddToArray(std::vector<Item> source, const std::vector<Item>& values) {
  source.insert(source.end(), values.begin(), values.end());
  return source;
}

// The item type comes from the vector alone, so a literal can be added to a list of strings.
template <typename Item>
std::vector<Item> AddToArray(std::vector<Item> source, typename std::vector<Item>::value_type value) {
  source.push_back(std::move(value));
  return source;
}

}  // namespace vorn::GameUtilities
