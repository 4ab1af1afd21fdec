#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace vorn::sandbox {

// The game data under sandbox/data/, read on first use. Every command shares these records: Clone one before you change
// it or put it into a stored document. A missing or broken file throws.

/// tables/<name>.json, as a map or as a list.
JsonMap TableMap(const std::string& name);
JsonList TableList(const std::string& name);
/// The same unparsed, for tables that are only passed on.
const std::string& TableText(const std::string& name);
/// The map of files/<name>.json merged with those of files/<name>/*.json; absent when there is neither.
JsonMap StartUpFile(const std::string& name);

/// The first record of the list with that value under the key; absent when there is none.
JsonMap FindRow(const JsonList& rows, std::string_view key, const JsonValue& value);
/// The same, but the command is refused when there is none.
JsonMap RequireRow(const JsonList& rows, std::string_view key, const JsonValue& value);

/// The map or list under the key, which is added when the parent has none.
JsonMap ChildMap(const JsonMap& parent, std::string_view key);
JsonList ChildList(const JsonMap& parent, std::string_view key);
/// Adds to the number under the key and gives the sum.
int64_t Increase(const JsonMap& map, std::string_view key, int64_t amount = 1);
template <WholeNumber T>
int64_t Increase(const JsonMap& map, std::string_view key, Clamped<T> amount) {
  return Increase(map, key, static_cast<int64_t>(amount));
}
/// Copies the members into the target; maps that both have are merged in turn.
void MergeMaps(const JsonMap& target, const JsonMap& additions);

/// The remote configuration that the client is given, from the client's own content and the settings, read once (see
/// AppSettings::RemoteConfig).
JsonMap ClientRemoteConfig();

/// The bytes of a file under sandbox/data/. A path that would leave that folder has none.
std::optional<std::string> ReadContent(const std::string& path);
/// The names in a folder under sandbox/data/, sorted.
std::vector<std::string> ListContent(const std::string& folder);
/// The maps of all JSON files in such a folder, merged.
JsonMap MergedFolder(const std::string& folder);

}  // namespace vorn::sandbox
