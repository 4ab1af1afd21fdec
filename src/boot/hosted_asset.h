#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/routine.h"

namespace vorn {

class WebRequest;

/// The download of one picture or sound from the asset host. A file name that would leave its folder fails at once.
class HostedAsset {
 public:
  enum class Query { None, MediaVersion };

  HostedAsset(const std::string& folder, const std::string& fileName, Query query = Query::MediaVersion);

  /// To be awaited before anything below is read.
  Wait Arrival() const;

  const WebRequest& Request() const { return *request; }
  /// None when the transfer failed or brought no picture.
  Sprite AsPicture(const std::string& name) const;

 private:
  std::shared_ptr<WebRequest> request;
};

}  // namespace vorn
