#include "platform/device.h"

#include <algorithm>

namespace vorn {

bool DeviceService::OpenURL(const std::string& url) {
  const bool isWebAddress = url.starts_with("http://") || url.starts_with("https://");
  // Taken as unsigned, since bytes of UTF-8 text above 0x7f could otherwise be negative and count
  // as controls.
  const bool hasBlanksOrControls = std::ranges::any_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  return isWebAddress && !hasBlanksOrControls && openInBrowser(url);
}

}  // namespace vorn
