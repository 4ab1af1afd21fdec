#pragma once

namespace vorn {

/// What the rest of the client tells the shops, whether or not their screens exist yet. Defined in shop/cash/.
struct ShopNotices {
  /// A payment made outside the application has arrived.
  static void UpdateDataAfterPaymentWeb();
};

}  // namespace vorn
