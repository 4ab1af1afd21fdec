/*
 * Applies the flag that keeps a service's node across scenes, on creation.
 */
#include "core/singleton.h"

namespace vorn {

REGISTER_COMPONENT(ServiceComponent)

void ServiceComponent::OnCreate() {
  if (isDontDestroyOnLoad) GetNode()->KeepAcrossScenes();
}

}  // namespace vorn
