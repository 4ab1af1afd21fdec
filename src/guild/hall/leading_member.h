#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Text;

/// One of the hall's avatars of its first members: the member's pet, shown once its model has loaded.
class LeadingMember : public Component {
 public:
  /// Fires whenever the slot has finished showing its member.
  Action<> LoadPetComplete;

  void Init(const JsonMap& member);

 private:
  void onBundleLoaded(int petId, int load);
  Routine showModel(int petId);

  Ref<Text> txtName;
  Ref<Node> transContainerPet;
  int indexPet = 0;
  FIELDS(txtName, transContainerPet, indexPet)

  int cachePetId = 0;
  /// Counts the calls of Init, so that a load which a later one has overtaken is ignored.
  int loadCount = 0;
};

}  // namespace vorn
