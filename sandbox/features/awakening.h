#pragma once

#include "sandbox/frame/request.h"

namespace vorn::sandbox {

/// The pet upgrade of type "star": gives the pet "pet_id" its next star, with pieces of the "pets" as its materials.
JsonValue AwakenPet(Request& request);

}  // namespace vorn::sandbox
