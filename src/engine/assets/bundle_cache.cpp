/*
 * Fetches a hosted bundle, or takes it from the cache on disk. The constructor settles which: if
 * the cached file opens as a bundle, no request is made, and the other methods read a null request
 * as done and without error. Otherwise Take, called once the request is done, builds the bundle
 * and writes its bytes to the cache.
 */
#include "engine/assets/bundle_cache.h"

#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"

namespace vorn {
namespace {

constexpr const char* kFolder = "bundle_cache";

std::string digestOf(const std::string& text) {
  std::string digits;
  for (const unsigned char byte : Crypto::Md5(text)) digits += fmt::format("{:02x}", byte);
  return digits;
}

}  // namespace

BundleDownload::BundleDownload(std::string bundleName, const std::string& url, uint32_t version,
                               const std::string& hash)
    : name(std::move(bundleName)) {
  // Digests keep what a server calls its bundles out of the file system.
  const std::string folder = Files::DataPath(fmt::format("{}/{}", kFolder, digestOf(name)));
  // The version and the hash are both in the file name, so a change of either misses the cache.
  path = fmt::format("{}/{}-{}", folder, version, digestOf(hash));
  if (std::optional<std::string> bytes = Files::Read(path)) cached = Bundle::FromBytes(name, *bytes);
  if (cached) return;
  // This clears the bundle's whole folder, including a cached file that no longer opens.
  Files::Remove(folder);
  request = WebRequest::Get(url);
}

bool BundleDownload::ClearCache() { return Files::Remove(Files::DataPath(kFolder)); }

bool BundleDownload::IsDone() const { return !request || request->IsDone(); }

float BundleDownload::Progress() const { return request ? request->Progress() : 1; }

Shared<Bundle> BundleDownload::Take() {
  if (!request) return cached;
  if (!request->Ok()) return nullptr;
  Shared<Bundle> bundle = Bundle::FromBytes(name, request->Text());
  try {
    // Only bytes that opened as a bundle are written, and a failed write costs the cache entry but
    // not the bundle.
    if (bundle) Files::Write(path, request->Text());
  } catch (const FileError& error) {
    Log::Warning("The bundle {} was not cached: {}", name, error.what());
  }
  return bundle;
}

std::string BundleDownload::Error() const { return request ? request->Error() : ""; }

int BundleDownload::Status() const { return request ? request->Status() : 0; }

}  // namespace vorn
