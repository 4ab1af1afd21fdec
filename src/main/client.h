#pragma once

#include <memory>
#include <string>

namespace vorn {

class DesktopPlatform;

/// The game, put together: its storage, the desktop's platform services and the hooks between its layers. The settings
/// must be loaded and the engine started first.
class Client {
 public:
  explicit Client(const std::string& dataFolder);
  ~Client();

  DesktopPlatform& Services() { return *platform; }

  /// Loads the first scene, whose services run the start-up from the next frame on.
  void Start();

 private:
  std::unique_ptr<DesktopPlatform> platform;
};

/// Gives the stand-ins what the phone, the store's console and the remote configuration's console would supply.
void SetUpDesktop(DesktopPlatform& platform);

/// Connects the lower layers to the services and screens that they report to.
void WireHooks();

}  // namespace vorn
