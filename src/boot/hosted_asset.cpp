/*
 * Starts a download when it is constructed, then lets the caller wait for it and read it.
 */
#include "boot/hosted_asset.h"

#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "engine/net/web_request.h"
#include "engine/storage/files.h"

namespace vorn {

HostedAsset::HostedAsset(const std::string& folder, const std::string& fileName, Query query) {
  std::string url = UrlConstant::URL_ASSET + folder + fileName;
  if (query == Query::MediaVersion) url += std::string("?version=") + GameConstants::VERSION_MEDIA;
  if (Files::IsSafeName(fileName)) {
    request = WebRequest::Get(url);
  } else {
    // A request that has already failed, so waiting and reading work as after any other failed
    // transfer.
    request = std::make_shared<WebRequest>(WebRequest::Options{url});
    request->Finish(WebResponse::Failed("The file name is not allowed"));
  }
}

Wait HostedAsset::Arrival() const {
  // The condition holds its own share of the request, so the wait does not depend on this object's
  // lifetime.
  return Until([request = request] { return request->IsDone(); });
}

Sprite HostedAsset::AsPicture(const std::string& name) const {
  return request->Ok() ? Sprite::FromBytes(name, request->Text()) : Sprite();
}

}  // namespace vorn
