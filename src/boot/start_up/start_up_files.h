#pragma once

#include <string>

#include "boot/start_up/start_up_step.h"

namespace vorn {

/// The files that come strictly one after the other once the server is confirmed: the addresses, the game
/// configuration, the language, the required version, the asset manifest and, where one is missing, the expansion file.
class StartUpFiles : public StartUpStep {
 public:
  void Start();
  void LoadLanguage(TextAction onDownloaded, TextAction onCached);

 private:
  void fetch(const std::string& name, void (StartUpFiles::*handler)(const std::string&));
  void onUrlConfig(const std::string& text);
  void onGameConfig(const std::string& text);
  bool parseLanguage(const std::string& text);
  void countFile();
  void onRequiredVersion(const std::string& text);
  void onManifest(const std::string& text);
  void loginAndStart();
  Routine downloadExpansionFile(std::string folder);

  int countConfigStartUp = 0;
};

}  // namespace vorn
