#pragma once

#include "sandbox/frame/request.h"

namespace vorn::sandbox {

/// The pet upgrade of type "insert": makes the pet "pet_id" out of its pieces.
JsonValue CombinePet(Request& request);

}  // namespace vorn::sandbox
