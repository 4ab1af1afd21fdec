/*
 * Reads JSON content from below options.contentFolder and offers small helpers for working on the
 * maps and lists it yields. Reads go through ReadContent and listings through ListContent, and
 * both turn away paths that could leave that folder. Tables, their texts and start-up files stay
 * in function-local caches after their first successful load, so the options must be set before
 * the first call and later edits on disk go unseen.
 */
#include "sandbox/frame/tables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/app_settings.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {
namespace {

namespace fs = std::filesystem;

template <typename Value, typename Load>
const Value& cached(std::map<std::string, Value>& cache, const std::string& name, Load load) {
  // The load runs only on a miss, and one that throws caches nothing, so the next call tries
  // again. The returned reference stays good because std::map does not move its entries when
  // others are added.
  const auto found = cache.find(name);
  return (found != cache.end() ? found : cache.emplace(name, load()).first)->second;
}

JsonValue parse(const std::string& path, const std::string& text) {
  try {
    return JsonValue::Parse(text);
  } catch (const JsonError& error) {
    // The path is put in front because the parser is given only the text and cannot tell which
    // file is broken.
    throw std::runtime_error(path + ": " + error.what());
  }
}

std::string tablePath(const std::string& name) { return "tables/" + name + ".json"; }

const JsonValue& table(const std::string& name) {
  static std::map<std::string, JsonValue> tables;
  return cached(tables, name, [&] { return parse(tablePath(name), TableText(name)); });
}

JsonMap readMap(const std::string& path) {
  const std::optional<std::string> text = ReadContent(path);
  return text ? parse(path, *text).AsMap() : JsonMap();
}

// An absolute path would replace the content folder when joined to it, and a null character would
// end the name early for the system. ".." is refused as a whole component, so "a/../b" fails while
// "..a" passes.
bool staysInside(const fs::path& path) {
  const bool cutShort = path.native().find('\0') != std::string::npos;
  return path.is_relative() && !cutShort && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

JsonMap TableMap(const std::string& name) { return table(name).AsMap(); }
JsonList TableList(const std::string& name) { return table(name).AsList(); }

const std::string& TableText(const std::string& name) {
  static std::map<std::string, std::string> texts;
  return cached(texts, name, [&] {
    std::optional<std::string> text = ReadContent(tablePath(name));
    if (!text) throw std::runtime_error(tablePath(name) + " is missing");
    return *text;
  });
}

JsonMap StartUpFile(const std::string& name) {
  static std::map<std::string, JsonMap> files;
  return cached(files, name, [&] {
    const JsonMap file = readMap("files/" + name + ".json");
    // The folder's parts go over the single file: with "a" as 1 in the file and 2 in a part, 2 is
    // kept.
    MergeMaps(file, MergedFolder("files/" + name));
    return file;
  });
}

JsonMap FindRow(const JsonList& rows, std::string_view key, const JsonValue& value) {
  for (const JsonValue& row : rows) {
    if (row.AsMap().Get(key) == value) return row.AsMap();
  }
  return {};
}

JsonMap RequireRow(const JsonList& rows, std::string_view key, const JsonValue& value) {
  const JsonMap row = FindRow(rows, key, value);
  Require(static_cast<bool>(row));
  return row;
}

JsonMap ChildMap(const JsonMap& parent, std::string_view key) {
  // A value of another type is replaced too: under "a", a 5 gives way to a new map.
  if (!parent.Get(key).IsMap()) parent.Set(key, JsonMap::New());
  return parent.GetDictionary(key);
}

JsonList ChildList(const JsonMap& parent, std::string_view key) {
  if (!parent.Get(key).IsList()) parent.Set(key, JsonList::New());
  return parent.GetList(key);
}

int64_t Increase(const JsonMap& map, std::string_view key, int64_t amount) {
  int64_t sum = 0;
  // The check comes before Set, so a sum beyond 64 bits, such as the highest int64_t plus 1, is
  // refused with the map unchanged.
  Require(!__builtin_add_overflow(map.GetLong(key).Value(), amount, &sum));
  map.Set(key, sum);
  return sum;
}

void MergeMaps(const JsonMap& target, const JsonMap& additions) {
  for (const auto& [key, value] : additions) {
    if (value.IsMap() && target.Get(key).IsMap()) {
      MergeMaps(target.GetDictionary(key), value.AsMap());
    } else {
      // Cloned so that later changes to the target do not reach into the additions.
      target.Set(key, value.Clone());
    }
  }
}

JsonMap ClientRemoteConfig() {
  static const JsonMap config = AppSettings::RemoteConfig(options.clientContentFolder);
  return config;
}

std::optional<std::string> ReadContent(const std::string& path) {
  const fs::path file = fs::path(options.contentFolder) / path;
  std::error_code unreadable;
  // With the error code, a path that cannot be examined counts as absent instead of throwing.
  if (!staysInside(path) || !fs::is_regular_file(file, unreadable)) return std::nullopt;
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

std::vector<std::string> ListContent(const std::string& folder) {
  std::vector<std::string> names;
  if (!staysInside(folder)) return names;
  std::error_code missing;
  // A folder that cannot be opened gives an empty list, since the error code makes the iterator
  // start at its end.
  for (const auto& entry : fs::directory_iterator(fs::path(options.contentFolder) / folder, missing)) {
    names.push_back(entry.path().filename());
  }
  // Directory iteration has no set order; sorting makes merges repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

JsonMap MergedFolder(const std::string& folder) {
  const JsonMap merged;
  for (const std::string& name : ListContent(folder)) {
    if (!name.ends_with(".json")) continue;
    const JsonMap part = readMap(folder + '/' + name);
    // Two files that give one key different values would leave it to the order of the files which one is seen.
    for (const auto& [key, value] : part) {
      // Maps under one key are joined, so {"a":{"x":1}} and {"a":{"y":2}} give both x and y, but a
      // plain value given twice throws, even an equal one. This must run before MergeMaps, which
      // would overwrite silently.
      if (merged.ContainsKey(key) && !(value.IsMap() && merged.Get(key).IsMap())) {
        throw std::runtime_error(fmt::format("{}/{} gives \"{}\" again", folder, name, key));
      }
    }
    MergeMaps(merged, part);
  }
  return merged;
}

}  // namespace vorn::sandbox
