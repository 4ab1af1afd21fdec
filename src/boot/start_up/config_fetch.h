#pragma once

#include <string>

#include "boot/start_up/start_up_step.h"

namespace vorn {

struct ConfigFile;
struct ConfigTable;

/// Loads eight text files and eleven tables side by side, each from the server, the cache or the build, and opens the
/// gate to the login once they and the store's products are in.
class ConfigFetch : public StartUpStep {
 public:
  void Start();
  void LoadSkillDetail(TextAction onDownloaded, TextAction onCached);
  void CheckGate(const std::string& caller);

  /// Makes the next start-up ask the server again, so that it cannot be stopped by the same cached data.
  static void DistrustCache();

 private:
  void onCacheVersion(const std::string& answer);
  void fetchAll();
  void onServerConfig(const std::string& text);
  void onNews(const std::string& text);
  void loadFile(const ConfigFile& file);
  bool parseFile(const ConfigFile& file, const std::string& text);
  void loadTable(const ConfigTable& table, bool cacheIsCurrent);
  void onTable(const ConfigTable* table, const std::string& answer);
  void parseTable(const ConfigTable& table, const std::string& answer);
  void countPart(const std::string& name);
  void openGate();

  int countConfig = 0;
};

}  // namespace vorn
