#pragma once

#include <functional>
#include <map>
#include <string>

#include "boot/start_up/start_up_step.h"

namespace vorn {

/// Gets the text files of the content host, or their cached or built-in copies.
class TextFiles : public StartUpStep {
 public:
  /// Takes a file's text into the game. False when it was of no use, which keeps it out of the cache.
  using Parser = std::function<bool(const std::string& text)>;

  /// Downloads the file. When its retries are used up, the load error shows and the callback is not called.
  void Fetch(const std::string& name, TextAction onText);

  /// Uses the built-in copy or the cached one if it is as new as the region's, and downloads the file otherwise.
  void LoadVersioned(const std::string& name, TextAction onDownloaded, TextAction onCached);

  /// Loads a file of which each language may have its own, in `folder`. Only then do the caller's handlers count.
  void LoadTranslated(const std::string& name, const std::string& folder, const Parser& parser, TextAction onDownloaded,
                      TextAction onCached);

  // The handlers for a downloaded file and for a copy. Both keep the cache free of texts that the parser rejects.
  static TextAction ParseAndCache(const std::string& name, Parser parser);
  static TextAction ParseCopy(const std::string& name, Parser parser);

  /// Keeps the text as the current region's newest version of the file.
  static void Cache(const std::string& name, const std::string& text);
  static void DropCached(const std::string& name);

 private:
  Routine download(std::string url, TextAction onText);

  /// The retries used by each address. A success does not give them back.
  std::map<std::string, int> dicCountCheck;
};

/// The address of a path below the content host's "StreamingAssets".
std::string StreamingAssetsUrl(const std::string& path);

}  // namespace vorn
