/*
 * Reads a built-in text by name, giving an empty one for unsafe or absent names.
 */
#include "boot/cache_data_config.h"

#include "engine/storage/files.h"

namespace vorn {

std::string CacheDataConfig::Read(std::string_view name) {
  if (!Files::IsSafeName(name)) return "";
  return Files::Read(Files::Inside(Folder, name) + ".json").value_or("");
}

}  // namespace vorn
